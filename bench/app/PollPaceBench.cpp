// The program left alone on line for 10 s with the simulated unit at the pace of a real line
// (answers a few milliseconds after each request, bytes at 115200 baud), over loopback TCP and
// over a pseudo-terminal, the main window up and the heartbeat running as in everyday use.
// Reports for each poll row the median time between two of its requests beside the row's
// interval (rNN_ms, rNN_want), the requests per second, and the program's CPU time (the
// simulator's thread left out) as a share of one core. Goals: the 100 ms rows at a median of
// 150 ms or less, the front-panel change list at 1.5 s or less, at most 3 % of one core
// offscreen. Run it under an X server (QT_QPA_PLATFORM=xcb) to count the display too.
// unit_awake:1 keeps the simulator's thread from sleeping between bytes, as a unit's own
// processor never sleeps. Asleep, every request the program sends over loopback TCP has the
// kernel wake the simulator inside the program's own send, and that work counts as the
// program's: on a virtual machine it is a third of the figure or more, and what varies most
// from run to run. The pace is the same either way.
#include "BlockViews.h"
#include "OnLineBenchSupport.h"
#include "CCommErrorDlg.h"
#include "CCommLamp.h"
#include "CCommLink.h"
#include "CCommStandbyDlg.h"
#include "CBlockManagerFactory.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraStatusBar.h"
#include "CProfile.h"
#include "CommandIds.h"
#include "ILampDisplay.h"
#include "TickSource.h"
#include "LinkBlockTable.h"
#include "LinkSettings.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kAloneMs = 10000;



// The poll row a request asks for, by its command and first address byte; -1 for none.
int PollRowOf(const LinkBlockTable& table, const std::vector<BYTE>& payload)
{
    if (payload.empty())
        return -1;
    for (int r = 0; r < table.PollRowCount(); ++r) {
        const LinkBlockEntry& e = table.Row(r);
        if (e.command != payload[0])
            continue;
        if (e.addressBytes == 0)
            return r;
        const BYTE first = e.counts[0] > 1 ? LINK_ALL_ITEMS : e.base[0];
        if (payload.size() > 2 && payload[2] == first)
            return r;
    }
    return -1;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_LeftAloneOnLine(benchmark::State& state)
{
    const bool serial = state.range(0) == 1;
    CBlockManagerFactory blockManagers;
    RegisterBlockViews();
    UnitSimulator sim(std::make_unique<UnitSimResponder>(CUnitSim::Options{}));
    UnitSimulator::Options line{serial, serial ? UnitSimulator::NoTcp : 0};
    line.awake = state.range(1) == 1;
    if (!sim.Start(line)) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    CMiraApp app;
    QString message;
    if (!StartProgram(app, message, state))
        return;
    QTimer answerer;
    StartQuestionTaker(answerer);
    EnterLine(app, sim, serial);
    if (!GoOnLine(app, message, state))
        return;
    CMiraDoc& doc = *app.Document();
    CMainFrame& frame = *app.MainFrame();
    auto unitDo = [&sim](const std::function<void(CUnitSim&)>& f) {
        sim.WithResponder([&](IUnitResponder& r) { f(static_cast<UnitSimResponder&>(r).Unit()); });
    };
    // While the CPU is counted the bench looks for a question only once a second: its own
    // looks would count as the program's.
    answerer.setInterval(1000);
    double share = 0;
    double wallMs = 0;
    std::vector<CUnitSim::Request> requests;
    for (auto _ : state) {
        unitDo([](CUnitSim& unit) { unit.ClearRequests(); });
        const std::int64_t cpu = ProcessCpuNs() - sim.ThreadCpuNs();
        const auto start = std::chrono::steady_clock::now();
        // For a profiler to attach to the spell that counts.
        std::fprintf(stderr, "left alone on line for %d ms from now\n", kAloneMs);
        RunEvents(kAloneMs);
        const double wallNs = static_cast<double>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
        share = static_cast<double>(ProcessCpuNs() - sim.ThreadCpuNs() - cpu) / wallNs;
        wallMs = wallNs / 1e6;
        unitDo([&requests](CUnitSim& unit) { requests = unit.Requests(); });
        state.SetIterationTime(wallNs / 1e9);
    }
    const LinkBlockTable& table = LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST);
    std::map<int, std::vector<double>> gaps;
    std::map<int, DWORD> last;
    for (const CUnitSim::Request& r : requests) {
        const int row = PollRowOf(table, r.payload);
        if (row < 0)
            continue;
        if (last.count(row))
            gaps[row].push_back(static_cast<double>(r.time - last[row]));
        last[row] = r.time;
    }
    for (int r = 0; r < table.PollRowCount(); ++r) {
        char name[16];
        std::snprintf(name, sizeof name, "r%02d_ms", r);
        state.counters[name] = Median(gaps[r]);
        std::snprintf(name, sizeof name, "r%02d_want", r);
        state.counters[name] = LinkPollIntervals[r];
    }
    state.counters["req_per_s"] = wallMs > 0 ? static_cast<double>(requests.size()) * 1000.0 / wallMs : 0;
    state.counters["cpu_percent"] = share * 100;
    state.counters["online"] = doc.IsOnline() ? 1 : 0;
    frame.Menu().Action(ID_COMM_DISCONNECT)->trigger();
    app.ExitInstance();
}

// Stands between the document's activity lamp and the status bar, noting when the sending lamp
// lights and goes out.
class LampWatch : public ILampDisplay
{
public:
    LampWatch(CCommLamp& lamp, ILampDisplay* bar) : m_lamp(lamp), m_bar(bar) { m_lamp.SetDisplay(this); }
    ~LampWatch() override { m_lamp.SetDisplay(m_bar); }
    int RefreshLamp() override
    {
        ++refreshes;
        const bool sending = m_lamp.IsSending() != FALSE;
        const DWORD now = GetTickCount();
        if (sending && !m_sending)
            m_litAt = now;
        else if (!sending && m_sending)
            sendLit.push_back(static_cast<double>(now - m_litAt));
        m_sending = sending;
        return m_bar ? m_bar->RefreshLamp() : 0;
    }
    int refreshes = 0;
    std::vector<double> sendLit;

private:
    CCommLamp& m_lamp;
    ILampDisplay* m_bar;
    bool m_sending = false;
    DWORD m_litAt = 0;
};

// How late single-shot timers of the given interval fire while the program is on line, median
// and worst, in milliseconds.
std::pair<double, double> TimerLateness(int intervalMs, int count)
{
    std::vector<double> late;
    for (int i = 0; i < count; ++i) {
        QEventLoop loop;
        const auto start = std::chrono::steady_clock::now();
        QTimer::singleShot(intervalMs, Qt::PreciseTimer, &loop, [&] {
            late.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()
                           - intervalMs);
            loop.quit();
        });
        loop.exec();
    }
    return {Median(late), *std::max_element(late.begin(), late.end())};
}

// Runs the event loop until done holds or ms have passed; the milliseconds it took.
double RunUntil(int ms, const std::function<bool()>& done)
{
    const auto start = std::chrono::steady_clock::now();
    QEventLoop loop;
    QTimer look;
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    look.start();
    loop.exec();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The program's times while on line over TCP with the paced simulator: the heartbeat, the
// activity lamp, how late the views' timers fire (40 ms status pump, 80 and 400 ms auto-repeat,
// 100 ms hover and demo, 200 ms click, 700 ms rename), the unit restarting, and either
// (answer time-out of 1 s) three missed answers to the error window or (no time-out) the
// standby window after 3 s of silence.
void BM_TimesOnLine(benchmark::State& state)
{
    const bool standby = state.range(0) == 1;
    CBlockManagerFactory blockManagers;
    RegisterBlockViews();
    UnitSimulator sim(std::make_unique<UnitSimResponder>(CUnitSim::Options{}));
    if (!sim.Start(UnitSimulator::Options{false, 0})) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    CMiraApp app;
    QString message;
    if (!StartProgram(app, message, state))
        return;
    double errorShownMs = -1;
    double standbyShownMs = -1;
    std::chrono::steady_clock::time_point silenceAt;
    QTimer answerer;
    answerer.setInterval(1);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        const auto since = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - silenceAt).count(); };
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* error = qobject_cast<CCommErrorDlg*>(modal)) {
            errorShownMs = since();
            error->reject();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->reject();
        }
        // With a time-out the standby window also shows after 3 s of silence, just before the
        // third miss; it is left alone then, or its Disconnect would end the run unasked.
        for (auto* window : app.MainFrame()->findChildren<CCommStandbyDlg*>())
            if (standby && window->isVisible() && standbyShownMs < 0) {
                standbyShownMs = since();
                window->DisconnectButton()->click();
            }
    });
    answerer.start();
    EnterLine(app, sim, false);
    if (!GoOnLine(app, message, state))
        return;
    CMiraDoc& doc = *app.Document();
    CMainFrame& frame = *app.MainFrame();
    auto unitDo = [&sim](const std::function<void(CUnitSim&)>& f) {
        sim.WithResponder([&](IUnitResponder& r) { f(static_cast<UnitSimResponder&>(r).Unit()); });
    };
    std::vector<double> beats;
    QTimer* heartbeat = nullptr;
    for (QTimer* timer : app.findChildren<QTimer*>())
        if (timer->interval() == CMiraApp::kHeartbeatMs)
            heartbeat = timer;
    auto lastBeat = std::chrono::steady_clock::now();
    if (heartbeat)
        QObject::connect(heartbeat, &QTimer::timeout, [&] {
            const auto now = std::chrono::steady_clock::now();
            beats.push_back(std::chrono::duration<double, std::milli>(now - lastBeat).count());
            lastBeat = now;
        });
    for (auto _ : state) {
        LampWatch lamp(doc.GetCommLamp(), frame.StatusBar());
        const auto start = std::chrono::steady_clock::now();
        for (const auto& [name, interval, count] : {std::tuple{"late40", 40, 25}, std::tuple{"late80", 80, 12},
                                                    std::tuple{"late100", 100, 10}, std::tuple{"late200", 200, 5},
                                                    std::tuple{"late400", 400, 3}, std::tuple{"late700", 700, 3}}) {
            const auto [median, worst] = TimerLateness(interval, count);
            state.counters[std::string(name) + "_med"] = median;
            state.counters[std::string(name) + "_max"] = worst;
        }
        const double quietMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.counters["heartbeat_ms"] = Median(beats);
        state.counters["lamp_send_lit_ms"] = Median(lamp.sendLit);
        state.counters["lamp_refresh_per_s"] = lamp.refreshes * 1000.0 / quietMs;

        // The unit restarts instead of answering: from its restart to the next poll it answers.
        unitDo([](CUnitSim& unit) { unit.InjectFault(CUnitSim::FAULT_RESTART); });
        const auto unitLinked = [&] {
            bool linked = false;
            unitDo([&](CUnitSim& unit) { linked = unit.IsLinked(); });
            return linked;
        };
        RunUntil(5000, [&] { return !unitLinked(); });
        unitDo([](CUnitSim& unit) { unit.ClearRequests(); });
        state.counters["restart_to_poll_ms"] = RunUntil(20000, [&] {
            int polls = 0;
            unitDo([&](CUnitSim& unit) { polls = unit.CountRequests(0xE2); });
            return polls > 0 && doc.IsOnline();
        });

        // The unit falls silent.
        if (standby)
            doc.GetLink().SetAnswerTimeout(0);
        RunEvents(500);
        unitDo([](CUnitSim& unit) {
            unit.ClearRequests();
            unit.InjectFault(CUnitSim::FAULT_SILENCE);
        });
        silenceAt = std::chrono::steady_clock::now();
        RunUntil(15000, [&] { return (standby ? standbyShownMs : errorShownMs) >= 0; });
        std::vector<CUnitSim::Request> requests;
        unitDo([&](CUnitSim& unit) {
            requests = unit.Requests();
            unit.InjectFault(CUnitSim::FAULT_NONE);
        });
        std::vector<double> resends;
        for (std::size_t i = 1; i < requests.size(); ++i)
            resends.push_back(static_cast<double>(requests[i].time - requests[i - 1].time));
        state.counters["silent_requests"] = static_cast<double>(requests.size());
        state.counters["resend_gap_ms"] = Median(resends);
        state.counters[standby ? "standby_shown_ms" : "error_shown_ms"] = standby ? standbyShownMs : errorShownMs;
        state.SetIterationTime(quietMs / 1000);
    }
    if (doc.IsOnline())
        frame.Menu().Action(ID_COMM_DISCONNECT)->trigger();
    app.ExitInstance();
}

} // namespace

// 0: three missed answers with the 1 s time-out; 1: no time-out, the standby window.
BENCHMARK(BM_TimesOnLine)->ArgName("standby")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
// serial 0: loopback TCP, 1: pseudo-terminal at 115200 baud; unit_awake as above.
BENCHMARK(BM_LeftAloneOnLine)
    ->ArgNames({"serial", "unit_awake"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();
