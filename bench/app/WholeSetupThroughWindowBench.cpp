// Bulk transmission and Bulk receiving as a user starts them from the main window, against the
// simulated unit over a pseudo-terminal paced at 115200 baud and over loopback TCP: the whole
// run from the command to the program on line (port, handshake, firmware check, comparison,
// transfer, status window), with the program's heartbeat running, against the wire time of
// everything that crossed the line. Each run starts from a unit whose setup differs in every
// record, so the whole setup crosses.
#include "../link/LineMeasure.h"
#include "BlockViews.h"
#include "CBlockManagerFactory.h"
#include "CDataMan.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CProfile.h"
#include "CommandIds.h"
#include "LinkBlockTable.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

constexpr int kBaud = 115200;
constexpr int kWaitMs = 30000;
const QString kSettings = QStringLiteral("Settings");

class WindowRig
{
public:
    explicit WindowRig(SimLine line) : m_line(line) {}
    ~WindowRig()
    {
        if (m_app)
            m_app->ExitInstance();
    }

    bool Start()
    {
        CUnitSim::Options unit;
        // The unit announces itself at once rather than up to 200 ms after the port opens: the
        // wait for the unit is its own, not the program's.
        unit.announceInterval = UnitSimulator::TickMs;
        sim = std::make_unique<UnitSimulator>(std::make_unique<UnitSimResponder>(unit));
        const bool serial = m_line == SimLine::Serial;
        if (!sim->Start(UnitSimulator::Options::Fast(serial, serial ? UnitSimulator::NoTcp : 0)))
            return false;
        m_app = std::make_unique<CMiraApp>();
        m_app->SetSplashEnabled(false);
        m_app->SetMessageSink([this](const QString& text) { messages.push_back(text.toStdString()); });
        if (!m_app->InitInstance({}))
            return false;
        // A message means the run failed: it is taken down and told, never waited on.
        m_answerer.setInterval(50);
        QObject::connect(&m_answerer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages.push_back(box->text().toStdString());
                box->reject();
            }
        });
        m_answerer.start();
        CProfile& profile = m_app->Profile();
        // The status window closes by itself once the run is complete.
        profile.WriteProfileInt(kSettings, QStringLiteral("ConnectDialog is pined"), 0);
        CommSettingsValues values;
        if (serial) {
            profile.WriteProfileString(kSettings, QStringLiteral("Extra Serial Ports"),
                                       QString::fromStdString(sim->SerialPath()));
            values.connectMode = 1;
            values.portIndex = 200; // COM201, the first further port
        } else {
            profile.WriteProfileInt(kSettings, QStringLiteral("Use Stream Socket"), 1);
            profile.WriteProfileInt(kSettings, QStringLiteral("Socket IP Address"), 0x7F000001);
            profile.WriteProfileInt(kSettings, QStringLiteral("Socket Port Number"), sim->TcpPort());
        }
        Doc().SetSerialPortLister([] { return std::vector<std::string>{}; });
        Doc().ApplyCommSettings(values);
        // The document's unit comes from the simulated one.
        return Run(ID_COMM_BULK_RECEIVE, 1) && Disconnect();
    }

    // One command from the menu, from a unit whose setup differs from the document's in every
    // record; true when the program ends up on line.
    bool Run(int command, DWORD seed, LineMeasure* measure = nullptr, double* seconds = nullptr)
    {
        FillUnit(seed);
        CMainFrame& frame = *m_app->MainFrame();
        frame.OnIdleUpdateCmdUI();
        QAction* action = frame.Menu().Action(command);
        if (!action || !action->isEnabled())
            return false;
        if (measure)
            measure->Begin();
        action->trigger();
        if (measure)
            *seconds = measure->End();
        return Doc().IsOnline();
    }

    bool Disconnect()
    {
        CMainFrame& frame = *m_app->MainFrame();
        frame.OnIdleUpdateCmdUI();
        frame.Menu().Action(ID_COMM_DISCONNECT)->trigger();
        return sim->WaitForResponder(
            [](IUnitResponder& r) { return !static_cast<UnitSimResponder&>(r).Unit().IsLinked(); }, kWaitMs);
    }

    std::unique_ptr<UnitSimulator> sim;
    std::vector<std::string> messages;

private:
    CMiraDoc& Doc() { return *m_app->Document(); }

    void WithUnit(const std::function<void(CUnitSim&)>& f)
    {
        sim->WithResponder([&](IUnitResponder& r) { f(static_cast<UnitSimResponder&>(r).Unit()); });
    }

    void FillUnit(DWORD seed)
    {
        WithUnit([&](CUnitSim& unit) {
            unit.FillWithPattern(seed, 70000 + seed * 100);
            // Nothing edited on the unit since its memory was recalled: the disconnection
            // between runs then asks nothing.
            const int current = unit.CurrentMemory();
            for (int p = 0; p < CDataMan::kMemoryRecords; ++p)
                unit.SetValue(p, unit.Value(p, current), 0);
        });
    }

    SimLine m_line;
    std::unique_ptr<CMiraApp> m_app;
    QTimer m_answerer;
};

void MeasureThroughWindow(benchmark::State& state, SimLine line, int command)
{
    CBlockManagerFactory blockManagers;
    RegisterBlockViews();
    WindowRig rig(line);
    if (!rig.Start()) {
        state.SkipWithError(rig.messages.empty() ? "no link to the simulated unit" : rig.messages.back().c_str());
        return;
    }
    LineMeasure measure(*rig.sim, line, line == SimLine::Serial ? kBaud : 0);
    DWORD seed = 2;
    for (auto _ : state) {
        double seconds = 0;
        if (!rig.Run(command, seed++, &measure, &seconds) || !rig.Disconnect()) {
            state.SkipWithError(rig.messages.empty() ? "the run failed" : rig.messages.back().c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
    measure.Report(state);
}

void BM_BulkTransmissionFromTheWindowAt115200(benchmark::State& state)
{
    MeasureThroughWindow(state, SimLine::Serial, ID_COMM_BULK_SEND);
}
void BM_BulkReceivingFromTheWindowAt115200(benchmark::State& state)
{
    MeasureThroughWindow(state, SimLine::Serial, ID_COMM_BULK_RECEIVE);
}
void BM_BulkTransmissionFromTheWindowOverTcp(benchmark::State& state)
{
    MeasureThroughWindow(state, SimLine::Tcp, ID_COMM_BULK_SEND);
}
void BM_BulkReceivingFromTheWindowOverTcp(benchmark::State& state)
{
    MeasureThroughWindow(state, SimLine::Tcp, ID_COMM_BULK_RECEIVE);
}

} // namespace

// Each iteration is one user's run; the time between runs (disconnecting) is not measured.
BENCHMARK(BM_BulkTransmissionFromTheWindowAt115200)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_BulkReceivingFromTheWindowAt115200)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_BulkTransmissionFromTheWindowOverTcp)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_BulkReceivingFromTheWindowOverTcp)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
