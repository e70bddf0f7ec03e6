// Keys and arrows held as a user holds them, on a real X desktop: the key pressed, held and let
// go through the X server, which makes the held key's repeats itself, as a person's keyboard
// does, and the mouse's button likewise; the program on line with the simulated unit at the far
// end of a loopback line paced as a real one. Held across a unit that falls silent, and on a
// machine with every core busy. Real time, every wait bounded.
#include "DesktopLineFixture.h"
#include "CCommErrorDlg.h"
#include "CCommStatusDlg.h"
#include "CDataMan.h"
#include "CEQTabView.h"
#include "CFaderCtrl.h"
#include "CGainView.h"
#include "CGraphPoint.h"
#include "CNotifySpinButton.h"
#include "CommandIds.h"
#include "ElementType.h"
#include "Layout0853.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using L = Layout0853;

enum class Answer { Retry, Cancel };

struct DesktopCase
{
    bool japanese;
    Answer answer;
};

std::string CaseName(const testing::TestParamInfo<DesktopCase>& info)
{
    return std::string(info.param.answer == Answer::Retry ? "Retry" : "Cancel") +
           (info.param.japanese ? "Japanese1920" : "English1366");
}

class HeldOnTheDesktop : public DesktopLineTest, public testing::WithParamInterface<DesktopCase>
{
protected:
    bool Japanese() const override { return GetParam().japanese; }

    void SetUp() override
    {
        ASSERT_NE(XDesktop::Get(), nullptr);
        // A keyboard that repeats soon and often, as many users set theirs.
        Desktop().SetKeyRepeat(250, 20);
        DesktopLineTest::SetUp();
    }

    void TearDown() override
    {
        if (m_keyHeld)
            Desktop().Key(*m_keyHeld, false);
        if (m_buttonHeld)
            Desktop().Button(1, false);
        DesktopLineTest::TearDown();
    }

    void HoldKey(unsigned long keySym)
    {
        m_keyHeld = keySym;
        Desktop().Key(keySym, true);
    }
    void LetGoOfKey()
    {
        Desktop().Key(*m_keyHeld, false);
        m_keyHeld.reset();
    }
    // The left button pressed over a point of a widget, or let go.
    void HoldButton(QWidget* widget, QPoint point)
    {
        PointAt(widget, point);
        m_buttonHeld = true;
        Desktop().Button(1, true);
    }
    void LetGoOfButton()
    {
        Desktop().Button(1, false);
        m_buttonHeld = false;
    }
    // The input faders' page, opened from the diagram.
    CGainTabView* InputFaders()
    {
        if (auto* view = FindPage<CGainTabView>())
            return view;
        ClickBlock(0, ET_INPUT_FADER);
        Settle();
        return FindPage<CGainTabView>();
    }
    // Input 1's HPF/PEQ page, its first band (the HPF) chosen.
    CEQTabView* InputEq()
    {
        if (auto* view = FindPage<CEQTabView>())
            return view;
        ClickBlock(0, ET_INPUT_EQ);
        Settle();
        return FindPage<CEQTabView>();
    }

    // The link's error window, once it shows on the screen, is handed to the user (act). The
    // window runs inside the step that met the silence, so the user acts from within it.
    void WhenTheErrorWindowComes(std::function<void(CCommErrorDlg&)> act)
    {
        auto* watch = new QTimer(m_frame);
        watch->setInterval(5);
        QObject::connect(watch, &QTimer::timeout, watch, [this, watch, act] {
            CCommErrorDlg* window = ShownErrorWindow();
            if (!window)
                return;
            watch->stop();
            watch->deleteLater();
            m_windowCame = true;
            act(*window);
        });
        watch->start();
    }

    // The user answers the link's error window with the mouse.
    static void AnswerTheWindow(CCommErrorDlg& window, Answer answer) { ClickAnswer(window, answer == Answer::Retry); }

    // Waits for the program to settle after the answer: after Retry on line again and polled
    // twice, after Cancel off line with the heartbeat run on.
    void SettleAfter(Answer answer)
    {
        if (answer == Answer::Retry) {
            ASSERT_TRUE(RunUntil([&] { return m_doc->IsOnline() && !m_frame->findChild<CCommStatusDlg*>(); }, 60000))
                << "after Retry the program connects again";
        } else {
            ASSERT_TRUE(RunUntil([&] { return !QApplication::activeModalWidget() && !m_doc->IsOnline(); }, 10000));
        }
        // Long enough for a late step to show: the link's next exchanges, or the heartbeat's.
        m_sim->ClearReceived(SimLine::Tcp);
        if (answer == Answer::Retry)
            RunUntil([&] { return m_sim->Received(SimLine::Tcp).size() >= 2; }, 5000);
        else
            RunUntil([] { return false; }, 1000);
    }

    DWORD UnitValue(int record)
    {
        DWORD word = 0;
        m_sim->WithResponder([&](IUnitResponder& r) { word = static_cast<UnitSimResponder&>(r).Unit().Value(record); });
        return word;
    }
    DWORD PcValue(int record) { return m_unit->GetDataMan().MemoryRecord(-1, record).value; }
    int UndoSteps() { return m_doc->GetUndoHistory()->GetStepCount(); }

    std::optional<unsigned long> m_keyHeld;
    bool m_windowCame = false;
    bool m_buttonHeld = false;
};

int Level(DWORD word) { return static_cast<std::int16_t>(word >> 16); }

} // namespace

// With an edit already in the history, Up is held on input 4's fader; the unit stops; the user
// lets go of the key under "Communication Error", the unit goes on, the user answers. The fader
// shows what it showed at the window, the unit holds it, and one Undo takes the hold back and
// leaves the earlier edit.
TEST_P(HeldOnTheDesktop, AHeldKeyAcrossASilentUnitStepsNothingAfterTheWindowAndIsOneUndo)
{
    const DesktopCase c = GetParam();
    CGainTabView* view = InputFaders();
    ASSERT_NE(view, nullptr);
    // The earlier edit: one click on input 1's up arrow.
    CNotifySpinButton* firstSpin = view->GetColumn(0).spin;
    const int firstRecord = L::InFaderLevel(0);
    const int firstBefore = Level(PcValue(firstRecord));
    Click(firstSpin);
    ASSERT_TRUE(RunUntil([&] { return Level(PcValue(firstRecord)) == firstBefore + 1 && g_bRecordUndo; }, 5000));
    const int firstEdited = Level(PcValue(firstRecord));

    const int record = L::InFaderLevel(3);
    const int start = Level(PcValue(record));
    const int undoSteps = UndoSteps();
    QPointer<CFaderCtrl> fader = view->GetColumn(3).fader;
    PointAt(fader, QPoint(fader->width() / 2, 4)); // hovering gives the fader the keyboard
    ASSERT_TRUE(RunUntil([&] { return fader->hasFocus(); }, 5000));
    HoldKey(XK_Up);
    ASSERT_TRUE(RunUntil([&] { return Level(PcValue(record)) >= start + 4; }, 10000)) << "held, the key repeats";

    // Where the window comes, the user reads the fader, lets go of the key, the unit goes on,
    // and the user answers.
    int atTheWindow = 0;
    int shownAtTheWindow = 0;
    WhenTheErrorWindowComes([&](CCommErrorDlg& window) {
        atTheWindow = Level(PcValue(record));
        shownAtTheWindow = fader ? fader->GetPos() : 0;
        LetGoOfKey();
        m_sim->Thaw();
        AnswerTheWindow(window, c.answer);
    });
    m_sim->Freeze();
    ASSERT_TRUE(RunUntil([&] { return m_windowCame; }, 30000)) << "the silent unit is given up";
    EXPECT_EQ(shownAtTheWindow, atTheWindow) << "under the window, the fader shows what the PC holds";
    SettleAfter(c.answer);

    CGainTabView* after = InputFaders(); // a reconnection builds the editors anew
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetColumn(3).fader->GetPos(), shownAtTheWindow) << "no step after the window";
    EXPECT_EQ(Level(PcValue(record)), atTheWindow);
    if (c.answer == Answer::Retry) {
        EXPECT_EQ(UnitValue(record), PcValue(record)) << "the unit holds what the PC holds";
    }
    EXPECT_TRUE(g_bRecordUndo);
    if (c.answer == Answer::Retry && UndoSteps() == 0)
        return; // a unit found different begins the history afresh
    EXPECT_EQ(UndoSteps(), undoSteps + 1) << "the hold is one undo step";
    Undo();
    EXPECT_EQ(Level(PcValue(record)), start) << "one Undo takes the hold back";
    EXPECT_EQ(Level(PcValue(firstRecord)), firstEdited) << "and leaves the earlier edit";
}

// The same with input 1's HPF frequency arrow held with the mouse.
TEST_P(HeldOnTheDesktop, AHeldArrowAcrossASilentUnitStepsNothingAfterTheWindowAndIsOneUndo)
{
    const DesktopCase c = GetParam();
    // The earlier edit: one click on input 1's fader arrow.
    CGainTabView* faders = InputFaders();
    ASSERT_NE(faders, nullptr);
    const int firstRecord = L::InFaderLevel(0);
    const int firstBefore = Level(PcValue(firstRecord));
    Click(faders->GetColumn(0).spin);
    ASSERT_TRUE(RunUntil([&] { return Level(PcValue(firstRecord)) == firstBefore + 1 && g_bRecordUndo; }, 5000));
    const int firstEdited = Level(PcValue(firstRecord));

    CEQTabView* view = InputEq();
    ASSERT_NE(view, nullptr);
    const auto frequency = [this] {
        CEQTabView* page = InputEq();
        CGraphPoint* band = page ? page->GetCurrentPoint() : nullptr;
        return band ? band->GetFrequency(-1) : -1.0;
    };
    const auto shown = [this] {
        CEQTabView* page = InputEq();
        auto* button = page ? page->findChild<QPushButton*>(QStringLiteral("1237")) : nullptr;
        return button ? button->text() : QString();
    };
    const int record = view->GetCurrentPoint()->GetRecord();
    const double start = frequency();
    const int undoSteps = UndoSteps();
    auto* spin = view->findChild<CNotifySpinButton*>(QStringLiteral("1243"));
    ASSERT_NE(spin, nullptr);
    HoldButton(spin, QPoint(spin->width() / 2, 2));
    ASSERT_TRUE(RunUntil([&] { return frequency() > start && spin->PressedArrow() != 0; }, 10000));
    ASSERT_TRUE(RunUntil([&] { return frequency() > start * 1.05; }, 10000)) << "held, the arrow repeats";

    double atTheWindow = 0;
    QString shownAtTheWindow;
    WhenTheErrorWindowComes([&](CCommErrorDlg& window) {
        atTheWindow = frequency();
        shownAtTheWindow = shown();
        LetGoOfButton();
        m_sim->Thaw();
        AnswerTheWindow(window, c.answer);
    });
    m_sim->Freeze();
    ASSERT_TRUE(RunUntil([&] { return m_windowCame; }, 30000)) << "the silent unit is given up";
    SettleAfter(c.answer);

    EXPECT_EQ(shown(), shownAtTheWindow) << "no step after the window";
    EXPECT_EQ(frequency(), atTheWindow);
    if (c.answer == Answer::Retry) {
        EXPECT_EQ(UnitValue(record), PcValue(record)) << "the unit holds what the PC holds";
    }
    EXPECT_TRUE(g_bRecordUndo);
    if (c.answer == Answer::Retry && UndoSteps() == 0)
        return;
    EXPECT_EQ(UndoSteps(), undoSteps + 1) << "the hold is one undo step";
    Undo();
    EXPECT_EQ(frequency(), start) << "one Undo takes the hold back";
    EXPECT_EQ(Level(PcValue(firstRecord)), firstEdited) << "and leaves the earlier edit";
}

INSTANTIATE_TEST_SUITE_P(, HeldOnTheDesktop,
                         testing::Values(DesktopCase{false, Answer::Retry}, DesktopCase{false, Answer::Cancel},
                                         DesktopCase{true, Answer::Retry}, DesktopCase{true, Answer::Cancel}),
                         CaseName);

namespace {

// On line, or off line after Communication > Disconnect, where each step is quick and the
// program waits for the next repeat with nothing to do.
class HeldOnABusyMachine : public HeldOnTheDesktop
{
protected:
    bool OnLine() const { return GetParam().answer == Answer::Retry; }
};

} // namespace

// Up held for three seconds on a fader while every core of the machine is busy: one Undo takes
// the whole hold back, and leaves the edit before it.
TEST_P(HeldOnABusyMachine, AKeyHeldForThreeSecondsIsOneUndo)
{
    if (!OnLine()) {
        Command(ID_COMM_DISCONNECT);
        ASSERT_TRUE(RunUntil([&] { return !m_doc->IsOnline(); }, 10000));
    }
    CGainTabView* view = InputFaders();
    ASSERT_NE(view, nullptr);
    const int firstRecord = L::InFaderLevel(0);
    const int firstBefore = Level(PcValue(firstRecord));
    Click(view->GetColumn(0).spin);
    ASSERT_TRUE(RunUntil([&] { return Level(PcValue(firstRecord)) == firstBefore + 1 && g_bRecordUndo; }, 5000));

    const int record = L::InFaderLevel(3);
    const int start = Level(PcValue(record));
    const int undoSteps = UndoSteps();
    QPointer<CFaderCtrl> fader = view->GetColumn(3).fader;
    PointAt(fader, QPoint(fader->width() / 2, 4));
    ASSERT_TRUE(RunUntil([&] { return fader->hasFocus(); }, 5000));
    {
        const CpuLoad load;
        HoldKey(XK_Up);
        RunUntil([] { return false; }, 3000);
        LetGoOfKey();
        ASSERT_TRUE(RunUntil([&] { return g_bRecordUndo && !fader->IsDragging(); }, 10000));
        RunUntil([] { return false; }, 300);
    }
    EXPECT_GT(Level(PcValue(record)), start + 10) << "held, the key repeats";
    EXPECT_EQ(UndoSteps(), undoSteps + 1) << "the hold is one undo step";
    Undo();
    EXPECT_EQ(Level(PcValue(record)), start) << "one Undo takes the hold back";
    EXPECT_EQ(Level(PcValue(firstRecord)), firstBefore + 1) << "and leaves the earlier edit";
}

INSTANTIATE_TEST_SUITE_P(, HeldOnABusyMachine,
                         testing::Values(DesktopCase{false, Answer::Retry}, DesktopCase{false, Answer::Cancel},
                                         DesktopCase{true, Answer::Retry}, DesktopCase{true, Answer::Cancel}),
                         [](const testing::TestParamInfo<DesktopCase>& info) {
                             return std::string(info.param.answer == Answer::Retry ? "OnLine" : "OffLine") +
                                    (info.param.japanese ? "Japanese1920" : "English1366");
                         });
