// The program left alone on line with the simulated unit at the pace of a real line: every
// answer that arrives wakes the program, whose next idle pass takes it and sends the next due
// request; a change on the unit's front panel is read back. With the heartbeat stopped and the
// answer time-out switched off, nothing but the transports' news of arriving bytes can run the
// link. Real time, every wait bounded.
#include "../link/HardTimeout.h"
#include "AppFixture.h"
#include "CCommLink.h"
#include "CDeviceMan.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CProfile.h"
#include "CReflectingDlg.h"
#include "CommandIds.h"
#include "LinkSettings.h"
#include "TickSource.h"
#include "UnitSimConsole.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

const QString kSettings = QStringLiteral("Settings");
constexpr int kWaitMs = 30000;
// A change not taken over this long after it was made is a hang.
constexpr auto kHung = 15s;

// What the user sees of one change on the unit: whether the "Now reflecting" window came up and
// when it went, from the moment of the change; the requests of the two blocks the unit got
// while it was up; whether the change hung the program.
struct TakeOver
{
    bool shown = false;
    bool ended = false;
    DWORD ms = 0;
    int levelRequests = 0;
    int filterRequests = 0;
    bool hung = false;
};

// A program that hangs in a wait loop turns no timer of the test: from a thread of its own this
// makes the unit fall silent after a while, so that the link's own time-outs end the wait and
// the test can say what happened instead of running into its hard time-out.
class SilenceWhenHung
{
public:
    SilenceWhenHung(UnitSimulator& sim, std::chrono::milliseconds after)
        : m_thread([this, &sim, after] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (m_done.wait_for(lock, after, [this] { return m_finished; }))
                  return;
              m_fired = true;
              sim.WithResponder([](IUnitResponder& r) {
                  static_cast<UnitSimResponder&>(r).Unit().InjectFault(CUnitSim::FAULT_SILENCE);
              });
          })
    {
    }
    ~SilenceWhenHung() { Finish(); }
    SilenceWhenHung(const SilenceWhenHung&) = delete;
    SilenceWhenHung& operator=(const SilenceWhenHung&) = delete;

    // Ends the watch; true when the unit had to be silenced.
    bool Finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    bool m_fired = false;
    std::thread m_thread;
};

class LinkNewsOverLines : public CleanProfileTest, public ::testing::WithParamInterface<SimLine>
{
protected:
    HardTimeout hardTimeout{120s, "on line with the heartbeat stopped"};
    std::unique_ptr<UnitSimulator> sim;
    std::unique_ptr<CMiraApp> app;
    CMiraDoc* doc = nullptr;
    QString message;
    QTimer answerer;
    QMessageBox::StandardButton boxAnswer = QMessageBox::NoButton;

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
        // A question, if any came, is answered or taken down rather than waited on.
        answerer.setInterval(20);
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (QAbstractButton* answer = box->button(boxAnswer))
                answer->click();
            else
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
    void EnterLineWithoutTimeout() { EnterLine(0); }

    void EnterLine(int timeoutSeconds)
    {
        CProfile& profile = app->Profile();
        profile.WriteProfileInt(kSettings, QStringLiteral("ConnectDialog is pined"), 0);
        CommSettingsValues values;
        values.timeout = timeoutSeconds;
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

    bool ReflectingShown() const
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            for (auto* dialog : window->findChildren<CReflectingDlg*>())
                if (dialog->isVisible())
                    return true;
        return false;
    }

    // Makes the change on the unit and runs the program until taken holds and no wait window is
    // up, watching the window every two milliseconds from inside every wait loop that turns
    // timers.
    TakeOver Watch(const std::function<void(CUnitSim&)>& change, const std::function<bool()>& taken)
    {
        TakeOver t;
        QTimer watch;
        watch.setInterval(2);
        DWORD changed = 0;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const bool up = ReflectingShown() || doc->GetRemoteChangeState() == 1;
            if (up && !t.shown) {
                t.shown = true;
                WithUnit([](CUnitSim& unit) { unit.ClearRequests(); });
            }
            if (t.shown && !t.ended && !up) {
                t.ended = true;
                t.ms = GetTickCount() - changed;
                WithUnit([&t](CUnitSim& unit) {
                    t.levelRequests = unit.CountRequests(0xE2);
                    t.filterRequests = unit.CountRequests(0xA2);
                    unit.ClearRequests();
                });
            }
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        watch.start();
        WithUnit([](CUnitSim& unit) { unit.ClearRequests(); });
        SilenceWhenHung guard(*sim, kHung);
        changed = GetTickCount();
        WithUnit(change);
        RunUntil([&] { return (t.ended || !t.shown) && taken(); });
        t.hung = guard.Finish();
        if (t.hung)
            WithUnit([](CUnitSim& unit) { unit.InjectFault(CUnitSim::FAULT_NONE); });
        return t;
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

TEST_P(LinkNewsOverLines, UnitChangesToLevelsAndSettingsAreTakenOverWithinTheTimeOuts)
{
    EnterLine(1); // the default answer time-out
    app->MainFrame()->OnIdleUpdateCmdUI();
    app->MainFrame()->Menu().Action(ID_COMM_BULK_RECEIVE)->trigger();
    ASSERT_TRUE(doc->IsOnline()) << message.toStdString();
    CDataMan& store = doc->GetUnit()->GetDataMan();
    auto level = [&store] { return store.SystemRecord(25).value >> 16; };
    auto resumed = [this] {
        // The meters and the change list are asked for again.
        int levels = 0;
        int lists = 0;
        WithUnit([&](CUnitSim& unit) {
            levels = unit.CountRequests(0xE2);
            lists = unit.CountRequests(0xF0);
        });
        return levels >= 10 && lists >= 2;
    };
    // The change list is asked for every second; its reads end within the answer time-out's
    // three tries, and the window stays half a second: with room to spare.
    constexpr DWORD kLongest = 1000 + 3 * 1000 + 500 + 1000;

    // The unit's own way: a level set on the unit comes in the next poll's answer.
    {
        SCOPED_TRACE("set 930");
        const TakeOver t = Watch([](CUnitSim& unit) { UnitSimConsole::Execute(unit, "set 930 0x40000000"); },
                                 [&] { return level() == 0x4000 && resumed(); });
        ASSERT_FALSE(t.hung);
        EXPECT_FALSE(t.shown);
        EXPECT_EQ(level(), 0x4000u);
        EXPECT_TRUE(resumed());
    }
    // A unit that puts the levels on its change list: one read of each level block, then polling.
    {
        SCOPED_TRACE("change list 0xE2");
        const TakeOver t = Watch([](CUnitSim& unit) { unit.FrontPanelChange(0xE2, 930, 0x20000000); },
                                 [&] { return level() == 0x2000 && resumed(); });
        ASSERT_FALSE(t.hung);
        ASSERT_TRUE(t.ended);
        EXPECT_LE(t.ms, kLongest);
        EXPECT_EQ(t.levelRequests, 2);
        EXPECT_EQ(level(), 0x2000u);
        EXPECT_TRUE(resumed());
    }
    {
        SCOPED_TRACE("change list 0xE2, 0xA2");
        const TakeOver t = Watch(
            [](CUnitSim& unit) {
                unit.FrontPanelChange(0xE2, 930, 0x30000000);
                unit.FrontPanelChange(0xA2, 462, 0x0A0B0C0D);
            },
            [&] { return store.MemoryRecord(0, 462).value == 0x0A0B0C0Du && resumed(); });
        ASSERT_FALSE(t.hung);
        ASSERT_TRUE(t.ended);
        EXPECT_LE(t.ms, kLongest);
        EXPECT_EQ(t.levelRequests, 2);
        EXPECT_EQ(t.filterRequests, 8);
        EXPECT_EQ(level(), 0x3000u);
        EXPECT_EQ(store.MemoryRecord(0, 462).value, 0x0A0B0C0Du);
        EXPECT_TRUE(resumed());
    }
    EXPECT_TRUE(app->MainFrame()->isEnabled());
    EXPECT_TRUE(doc->IsOnline());
    EXPECT_EQ(doc->GetRemoteChangeState(), 0);

    // The settings read back made the edit data differ from its memory: leaving, the user lets
    // that go.
    boxAnswer = QMessageBox::No;
    app->MainFrame()->Menu().Action(ID_COMM_DISCONNECT)->trigger();
    EXPECT_FALSE(doc->IsOnline());
}

INSTANTIATE_TEST_SUITE_P(Lines, LinkNewsOverLines, ::testing::Values(SimLine::Tcp, SimLine::Serial),
                         [](const ::testing::TestParamInfo<SimLine>& info) {
                             return std::string(info.param == SimLine::Tcp ? "Tcp" : "Serial");
                         });
