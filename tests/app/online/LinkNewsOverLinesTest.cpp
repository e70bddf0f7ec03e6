// The program left alone on line with the simulated unit at the pace of a real line: every
// answer that arrives wakes the program, whose next idle pass takes it and sends the next due
// request; a change on the unit's front panel is read back. The heartbeat is stopped and the answer time-out switched off, so nothing but the
// transports' news of arriving bytes can run the link. Real time, every wait bounded.
#include "../link/HardTimeout.h"
#include "AppFixture.h"
#include "CCommLink.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CProfile.h"
#include "CommandIds.h"
#include "LinkSettings.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kSettings = QStringLiteral("Settings");
constexpr int kWaitMs = 30000;

class LinkNewsOverLines : public CleanProfileTest, public ::testing::WithParamInterface<SimLine>
{
protected:
    HardTimeout hardTimeout{120s, "on line with the heartbeat stopped"};
    std::unique_ptr<UnitSimulator> sim;
    std::unique_ptr<CMiraApp> app;
    CMiraDoc* doc = nullptr;
    QString message;
    QTimer answerer;

    void SetUp() override
    {
        CleanProfileTest::SetUp();
        sim = std::make_unique<UnitSimulator>(std::make_unique<UnitSimResponder>(CUnitSim::Options{}));
        ASSERT_TRUE(sim->Start(UnitSimulator::Options{}));
        app = std::make_unique<CMiraApp>();
        app->SetSplashEnabled(false);
        app->SetMessageSink([this](const QString& text) { message = text; });
        ASSERT_TRUE(app->InitInstance({}));
        doc = app->Document();
        doc->SetSerialPortLister([] { return std::vector<std::string>{}; });
        // A question, if any came, is taken down rather than waited on.
        answerer.setInterval(20);
        QObject::connect(&answerer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->reject();
        });
        answerer.start();
    }

    void TearDown() override
    {
        answerer.stop();
        if (app) {
            if (doc && doc->IsOnline())
                app->MainFrame()->Menu().Action(ID_COMM_DISCONNECT)->trigger();
            app->ExitInstance();
        }
        app.reset();
        sim.reset();
        CleanProfileTest::TearDown();
    }

    // The line of the test parameter, with no answer time-out: a request waits for its answer
    // however long it takes.
    void EnterLineWithoutTimeout()
    {
        CProfile& profile = app->Profile();
        profile.WriteProfileInt(kSettings, QStringLiteral("ConnectDialog is pined"), 0);
        CommSettingsValues values;
        values.timeout = 0;
        if (GetParam() == SimLine::Tcp) {
            profile.WriteProfileInt(kSettings, QStringLiteral("Use Stream Socket"), 1);
            profile.WriteProfileInt(kSettings, QStringLiteral("Socket IP Address"), 0x7F000001);
            profile.WriteProfileInt(kSettings, QStringLiteral("Socket Port Number"), sim->TcpPort());
        } else {
            profile.WriteProfileString(kSettings, QString::fromLatin1(ExtraSerialPortsKey),
                                       QString::fromStdString(sim->SerialPath()));
            values.connectMode = 1;
            values.portIndex = 200; // COM201, the first further port
        }
        doc->ApplyCommSettings(values);
    }

    void WithUnit(const std::function<void(CUnitSim&)>& f)
    {
        sim->WithResponder([&](IUnitResponder& r) { f(static_cast<UnitSimResponder&>(r).Unit()); });
    }

    // Runs the program's own event loop until done holds, looking every few milliseconds.
    bool RunUntil(const std::function<bool()>& done)
    {
        QEventLoop loop;
        QTimer look;
        look.setInterval(5);
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (done())
                loop.quit();
        });
        QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
        look.start();
        loop.exec();
        return done();
    }
};

} // namespace

TEST_P(LinkNewsOverLines, PollRequestsFollowTheirAnswersWithTheHeartbeatStopped)
{
    EnterLineWithoutTimeout();
    app->MainFrame()->OnIdleUpdateCmdUI();
    app->MainFrame()->Menu().Action(ID_COMM_BULK_RECEIVE)->trigger();
    ASSERT_TRUE(doc->IsOnline()) << message.toStdString();
    ASSERT_EQ(doc->GetLink().GetAnswerTimeout(), 0);

    app->StopHeartbeat();
    WithUnit([](CUnitSim& unit) { unit.ClearRequests(); });
    int polls = 0;
    int changeLists = 0;
    const bool kept = RunUntil([&] {
        WithUnit([&](CUnitSim& unit) {
            polls = static_cast<int>(unit.Requests().size());
            changeLists = unit.CountRequests(0xF0);
        });
        return polls >= 60 && changeLists >= 2;
    });
    // The front-panel change list is asked for too: these passes are not the heartbeat's.
    EXPECT_TRUE(kept) << polls << " requests, " << changeLists << " of the change list";
    ASSERT_TRUE(doc->IsOnline());

    // A memory recalled on the unit's front panel is read back, still with no heartbeat.
    const int other = doc->GetCurrentMemory() == 3 ? 4 : 3;
    WithUnit([other](CUnitSim& unit) { unit.FrontPanelMemory(0, other); });
    EXPECT_TRUE(RunUntil([&] { return doc->GetCurrentMemory() == other && doc->GetRemoteChangeState() == 0; }))
        << "on Memory " << doc->GetCurrentMemory();
    EXPECT_TRUE(doc->IsOnline());
}

INSTANTIATE_TEST_SUITE_P(Lines, LinkNewsOverLines, ::testing::Values(SimLine::Tcp, SimLine::Serial),
                         [](const ::testing::TestParamInfo<SimLine>& info) {
                             return std::string(info.param == SimLine::Tcp ? "Tcp" : "Serial");
                         });
