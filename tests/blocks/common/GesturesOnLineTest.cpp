// A fader drag and a held spin whose step goes to a unit that has fallen silent, in the program
// started on line with the simulated unit at the far end of a loopback TCP connection paced as
// a line: the link's windows come up inside the step, end the gesture, and the gesture still
// makes one undo step and leaves the undo gate open. The same when the request that meets the
// silence is a poll's, and an edit that the link's window ends while a poll waits. Real time,
// every wait bounded.
#include "../../link/HardTimeout.h"
#include "CCommLink.h"
#include "EditorPacedLineFixture.h"
#include "CCommErrorDlg.h"
#include "CCommStandbyDlg.h"
#include "CCommStatusDlg.h"
#include "CDataMan.h"
#include "CInplaceEdit.h"
#include "CMemorySelectView.h"
#include "CMemoryTabViewBar.h"
#include "CEQCtrl.h"
#include "CEQGraphPlot.h"
#include "CEQMan.h"
#include "CEQTabView.h"
#include "CommandIds.h"
#include "EQFilterType.h"
#include "CGraphPoint.h"
#include "CFaderCtrl.h"
#include "CGainView.h"
#include "CNotifySpinButton.h"
#include "ElementType.h"
#include "Layout0853.h"
#include "UndoGates.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"
#include "WidgetEvents.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

using L = Layout0853;

int Level(DWORD word)
{
    return static_cast<std::int16_t>(word >> 16);
}

class GesturesOnLine : public EditorPacedLineTest
{
protected:
    // The unit falls silent, and the next request to meet its silence is the gesture's own: the
    // session polls no more, so no poll of it is out (a step waits for that poll first, and
    // then meets the silence there, before the step; GesturesAcrossASilentPoll).
    void SilenceForTheNextStep()
    {
        ASSERT_TRUE(RunUntil([this] { return m_doc->GetLink().GetState() != LS_WAIT_ANSWER; }, 5000));
        m_doc->SetPollingFlag(FALSE);
        Silence();
    }

    // The link's error window, when it comes up, is handed to the user (act), who answers it.
    void WhenTheErrorWindowComes(std::function<void(CCommErrorDlg&)> act)
    {
        auto* watch = new QTimer(m_frame);
        watch->setInterval(5);
        QObject::connect(watch, &QTimer::timeout, watch, [watch, act] {
            auto* window = qobject_cast<CCommErrorDlg*>(QApplication::activeModalWidget());
            if (!window)
                return;
            watch->deleteLater();
            watch->stop();
            act(*window);
        });
        watch->start();
    }

    // The user lets go of the mouse over the window.
    static void LetGoOver(CCommErrorDlg& window)
    {
        QTest::mouseEvent(QTest::MouseRelease, window.windowHandle(), Qt::LeftButton, {}, window.rect().center());
    }

    // The link's error window, when it asks, is looked at by inside and answered Cancel after
    // the user let go of the mouse over it.
    void WhenTheErrorWindowAsks(std::function<void()> inside)
    {
        WhenTheErrorWindowComes([inside](CCommErrorDlg& window) {
            inside();
            LetGoOver(window);
            window.reject();
        });
    }

    // The input faders' page, opened from the diagram at input 3's fader.
    CGainTabView* OpenInputFaders()
    {
        ClickBlock(2, ET_INPUT_FADER);
        Settle();
        return FindPage<CGainTabView>();
    }

    int UndoSteps() { return m_doc->GetUndoHistory()->GetStepCount(); }
    DWORD Value(int record) { return m_unit->GetDataMan().MemoryRecord(-1, record).value; }
};

} // namespace

// The drag's step goes to a silent unit: the error window comes up inside the step and ends the
// drag. Once the user has answered, the drag is one undo step, the gate is open, and the pointer
// moving over the fader with no button held moves nothing.
TEST_F(GesturesOnLine, AFaderDragWhoseStepMeetsASilentUnitIsOneUndoStepAndEnds)
{
    CGainTabView* view = OpenInputFaders();
    ASSERT_NE(view, nullptr);
    CFaderCtrl* fader = view->GetColumn(2).fader;
    const int record = L::InFaderLevel(2);
    const int start = Level(Value(record));
    const QPoint knob(fader->width() / 2, fader->ValueToY(fader->GetPos()));
    QSignalSpy released(fader, &CFaderCtrl::released);
    const int steps = UndoSteps();

    PlatformMouse(QTest::MousePress, fader, knob);
    SilenceForTheNextStep();
    bool draggingInside = true;
    WhenTheErrorWindowAsks([&] { draggingInside = fader->IsDragging(); });
    PlatformMouse(QTest::MouseMove, fader, QPoint(knob.x(), fader->ValueToY(-300)));
    EXPECT_FALSE(draggingInside) << "the window over the fader ended the drag";
    EXPECT_FALSE(m_doc->IsOnline());
    const int reached = Level(Value(record));
    EXPECT_NE(reached, start);
    EXPECT_EQ(released.count(), 1);
    EXPECT_TRUE(g_bRecordUndo) << "the gate opens once the step is done";
    EXPECT_EQ(UndoSteps(), steps + 1);

    PlatformMouse(QTest::MouseMove, fader, QPoint(knob.x(), fader->ValueToY(-600)));
    EXPECT_EQ(Level(Value(record)), reached) << "nothing moves without a button held";
    Undo();
    EXPECT_EQ(Level(Value(record)), start);
}

// The held spin's step goes to a silent unit: the error window comes up inside the step, and the
// arrow stops repeating there and then.
TEST_F(GesturesOnLine, AHeldSpinWhoseStepMeetsASilentUnitStopsAndIsOneUndoStep)
{
    CGainTabView* view = OpenInputFaders();
    ASSERT_NE(view, nullptr);
    CNotifySpinButton* spin = view->GetColumn(2).spin;
    auto* repeat = spin->findChild<QTimer*>();
    ASSERT_NE(repeat, nullptr);
    const int record = L::InFaderLevel(2);
    const int start = Level(Value(record));
    QSignalSpy stepsAsked(spin, &CNotifySpinButton::deltaPos);
    const int steps = UndoSteps();

    SilenceForTheNextStep();
    bool repeatingInside = true;
    WhenTheErrorWindowAsks([&] { repeatingInside = repeat->isActive() || spin->PressedArrow() != 0; });
    PlatformMouse(QTest::MousePress, spin, QPoint(spin->width() / 2, 2));
    EXPECT_FALSE(repeatingInside) << "the window over the arrow stopped it";
    EXPECT_FALSE(repeat->isActive());
    EXPECT_EQ(stepsAsked.count(), 1);
    EXPECT_EQ(Level(Value(record)), start + 1);
    EXPECT_TRUE(g_bRecordUndo) << "the gate opens once the step is done";
    EXPECT_EQ(UndoSteps(), steps + 1);
    Undo();
    EXPECT_EQ(Level(Value(record)), start);
}

namespace {

// A gesture held while the unit stops dead (its processor hangs: nothing is read or answered
// until it goes on, and then the requests that waited are answered, late). The link's error
// window comes up inside one of the gesture's steps; the user lets go of the mouse over it,
// the unit goes on, and the user answers Retry or Cancel.
enum class Answer { Retry, Cancel };

enum class Held { FaderSpin, EqFrequencySpin, FaderDrag, EqPointDrag, FaderKey, EqGraphKey };

struct LostLinkCase
{
    Held held;
    Answer answer;
    bool japanese;
};

// The user's answer: Retry is the window's OK.
void AnswerTheWindow(CCommErrorDlg& window, Answer answer)
{
    if (answer == Answer::Retry)
        window.accept();
    else
        window.reject();
}

std::string CaseName(const testing::TestParamInfo<LostLinkCase>& info)
{
    const char* held[] = {"FaderSpin", "EqFrequencySpin", "FaderDrag", "EqPointDrag", "FaderKey", "EqGraphKey"};
    return std::string(held[static_cast<int>(info.param.held)]) + (info.param.answer == Answer::Retry ? "Retry" : "Cancel") +
           (info.param.japanese ? "Japanese1920" : "English1366");
}

// Every gesture, with either answer, on either desktop.
std::vector<LostLinkCase> LostLinkCases()
{
    std::vector<LostLinkCase> cases;
    for (const bool japanese : {false, true})
        for (const Held held : {Held::FaderSpin, Held::EqFrequencySpin, Held::FaderDrag, Held::EqPointDrag})
            for (const Answer answer : {Answer::Retry, Answer::Cancel})
                cases.push_back({held, answer, japanese});
    return cases;
}

class GesturesAcrossALostLink : public GesturesOnLine, public testing::WithParamInterface<LostLinkCase>
{
protected:
    bool Japanese() const override { return GetParam().japanese; }

    // The gesture's widget, and what it changes as the user sees it (read from the editor as
    // it stands then: a reconnect builds the editors anew).
    QWidget* OpenHeld(Held held, std::function<double()>& value)
    {
        if (held == Held::EqFrequencySpin || held == Held::EqGraphKey) {
            value = [this] {
                auto* view = FindPage<CEQTabView>();
                if (!view) {
                    ClickBlock(0, ET_INPUT_EQ);
                    Settle();
                    view = FindPage<CEQTabView>();
                }
                CGraphPoint* band = view ? view->GetCurrentPoint() : nullptr;
                return band ? band->GetFrequency(-1) : -1.0;
            };
            value();
            auto* view = FindPage<CEQTabView>();
            if (view && held == Held::EqGraphKey)
                return view->GetGraph(); // the band's frequency stepped by the Right key
            return view ? view->findChild<CNotifySpinButton*>(QStringLiteral("1243")) : nullptr;
        }
        if (held == Held::EqPointDrag) {
            // Output 3's first band, a PEQ, dragged on the graph.
            ClickBlock(2, ET_OUTPUT_FILTER);
            Settle();
            auto* view = FindPage<CEQTabView>();
            if (!view)
                return nullptr;
            view->OnCommand(ID_EQ_TYPE_FIRST + EQ_PEQ);
            ActivateElsewhere();
            value = [this] {
                auto* page = FindPage<CEQTabView>();
                if (!page) {
                    ClickBlock(2, ET_OUTPUT_FILTER);
                    Settle();
                    page = FindPage<CEQTabView>();
                }
                return page ? page->GetEQMan()->GetPointAt(0)->GetGain(-1) : -99.0;
            };
            return view->GetGraph();
        }
        CGainTabView* view = OpenInputFaders();
        if (!view)
            return nullptr;
        const int record = L::InFaderLevel(2);
        value = [this, record] { return Level(Value(record)); };
        if (held == Held::FaderSpin)
            return view->GetColumn(2).spin;
        return view->GetColumn(2).fader; // dragged, or Up held with the keyboard on it
    }

    // A desktop whose clicks leave the active window as it was: a graph never gets the focus,
    // so no loss of it can end a drag there; the window over it must.
    void ActivateElsewhere()
    {
        m_elsewhere = std::make_unique<QWidget>();
        m_elsewhere->show();
        m_elsewhere->activateWindow();
        Settle();
    }

    std::unique_ptr<QWidget> m_elsewhere;
};

} // namespace

// However the gesture and the answer, the program goes on answering, nothing of the gesture runs
// after the window (no late step, no jump to where the pointer went meanwhile), and one Undo takes
// the whole gesture back.
TEST_P(GesturesAcrossALostLink, EndsWithTheWindowAndIsOneUndoStep)
{
    const LostLinkCase c = GetParam();
    std::function<double()> value;
    const QPointer<QWidget> widget = OpenHeld(c.held, value);
    ASSERT_NE(widget, nullptr);
    const QPointer<CNotifySpinButton> spin = qobject_cast<CNotifySpinButton*>(widget);
    const QPointer<CFaderCtrl> fader = qobject_cast<CFaderCtrl*>(widget);
    const bool spinning = spin != nullptr;
    const double start = value();
    const int undoSteps = UndoSteps();

    // The gesture under way, its steps answered by the unit.
    QPoint knob;
    const QPoint along(0, 1);
    if (spinning) {
        PlatformMouse(QTest::MousePress, spin, QPoint(spin->width() / 2, 2));
        QSignalSpy steps(spin, &CNotifySpinButton::deltaPos);
        ASSERT_TRUE(RunUntil([&] { return steps.count() >= 3; }, 10000)) << "held, the arrow repeats";
    } else {
        if (fader) {
            knob = QPoint(fader->width() / 2, fader->ValueToY(fader->GetPos()));
        } else {
            auto* page = FindPage<CEQTabView>();
            CGraphPoint* band = page->GetEQMan()->GetPointAt(0);
            const PlotPoint p = page->GetGraph()->GetPlot()->ValueToPixel(band->GetFrequency(-1), band->GetGain(-1));
            knob = QPoint(p.x, p.y);
        }
        PlatformMouse(QTest::MousePress, widget, knob);
        for (int dy = 4; dy <= 12; dy += 4)
            PlatformMouse(QTest::MouseMove, widget, knob + along * dy);
        ASSERT_NE(value(), start) << "the drag moves";
    }

    // The unit stops. Where the window comes, the user lets go over it, having moved on a bit
    // (the moves reach the main window while the window stands); the unit goes on; the answer.
    m_sim->Freeze();
    double atTheWindow = 0;
    bool windowCame = false;
    WhenTheErrorWindowComes([&](CCommErrorDlg& window) {
        windowCame = true;
        atTheWindow = value();
        if (!spinning && widget)
            for (int dy = 40; dy <= 200; dy += 40)
                PlatformMouse(QTest::MouseMove, widget, knob + along * dy);
        LetGoOver(window);
        m_sim->Thaw();
        AnswerTheWindow(window, c.answer);
    });
    if (!spinning)
        PlatformMouse(QTest::MouseMove, widget, knob + along * 20);
    ASSERT_TRUE(RunUntil([&] { return windowCame; }, 20000)) << "the silent unit is given up";
    if (c.answer == Answer::Retry) {
        ASSERT_TRUE(RunUntil([&] { return m_doc->IsOnline() && !m_frame->findChild<CCommStatusDlg*>(); }, 60000))
            << "after Retry the program connects again";
    }
    else
        EXPECT_FALSE(m_doc->IsOnline());
    // Long enough for anything left of the gesture to show: a repeat, a move, a late step.
    const double after = value();
    RunUntil([] { return false; }, 4000);
    EXPECT_EQ(value(), after) << "nothing of the gesture runs after the window";
    EXPECT_EQ(after, atTheWindow) << "the value stays where the last step left it";
    EXPECT_TRUE(g_bRecordUndo);
    // A reconnect builds the editors anew; a widget still there has let go.
    if (spin) {
        EXPECT_EQ(spin->PressedArrow(), 0);
        EXPECT_FALSE(spin->findChild<QTimer*>()->isActive());
    }
    if (fader)
        EXPECT_FALSE(fader->IsDragging());
    if (auto* graph = qobject_cast<CEQCtrl*>(widget.data()))
        EXPECT_EQ(graph->GetPlot()->GetDragMode(), GP_HIT_NONE);
    if (c.answer == Answer::Retry) {
        // On line again and polled: the program answers, and the unit hears it.
        m_sim->ClearReceived(SimLine::Tcp);
        EXPECT_TRUE(RunUntil([&] { return !m_sim->Received(SimLine::Tcp).empty(); }, 5000)) << "polling goes on";
        // A unit found different begins the undo history afresh with its memory; one found
        // identical leaves the gesture's step.
        EXPECT_LE(UndoSteps(), undoSteps + 1) << "nothing of the gesture came after the window";
        if (UndoSteps() == 0)
            return;
    } else {
        EXPECT_EQ(UndoSteps(), undoSteps + 1) << "the gesture is one undo step";
    }
    Undo();
    EXPECT_EQ(value(), start) << "one Undo takes the whole gesture back";
}

INSTANTIATE_TEST_SUITE_P(, GesturesAcrossALostLink, testing::ValuesIn(LostLinkCases()), CaseName);

namespace {

// Every gesture held by a spin or a key, with either answer, on either desktop.
std::vector<LostLinkCase> SilentPollCases()
{
    std::vector<LostLinkCase> cases;
    for (const bool japanese : {false, true})
        for (const Held held : {Held::FaderSpin, Held::EqFrequencySpin, Held::FaderKey, Held::EqGraphKey})
            for (const Answer answer : {Answer::Retry, Answer::Cancel})
                cases.push_back({held, answer, japanese});
    return cases;
}

// The unit stops dead between two steps of a held spin or key, and the request that meets its
// silence is a poll's: the next step comes while the poll waits for its answer.
class GesturesAcrossASilentPoll : public GesturesAcrossALostLink
{
protected:
    // The value held as the editor shows it (the fader's knob, the frequency's button), and as
    // the PC holds it, in the editor's terms.
    QString ShownText(Held held)
    {
        if (held == Held::EqFrequencySpin || held == Held::EqGraphKey) {
            auto* view = FindPage<CEQTabView>();
            auto* button = view ? view->findChild<QPushButton*>(QStringLiteral("1237")) : nullptr;
            return button ? button->text() : QString();
        }
        if (!FindPage<CGainTabView>())
            OpenInputFaders();
        auto* view = FindPage<CGainTabView>();
        return view ? QString::number(view->GetColumn(2).fader->GetPos()) : QString();
    }
    QString HeldText(Held held)
    {
        if (held == Held::EqFrequencySpin || held == Held::EqGraphKey) {
            auto* view = FindPage<CEQTabView>();
            CGraphPoint* band = view ? view->GetCurrentPoint() : nullptr;
            return band ? QString::fromStdString(band->GetFrequencyText(-1)) : QString();
        }
        return QString::number(Level(Value(L::InFaderLevel(2))));
    }

    // The record the held value lives in.
    int Record(Held held)
    {
        if (held != Held::EqFrequencySpin && held != Held::EqGraphKey)
            return L::InFaderLevel(2);
        auto* view = FindPage<CEQTabView>();
        CGraphPoint* band = view ? view->GetCurrentPoint() : nullptr;
        return band ? band->GetRecord() : -1;
    }

    DWORD UnitValue(int record)
    {
        DWORD word = 0;
        m_sim->WithResponder([&](IUnitResponder& r) { word = static_cast<UnitSimResponder&>(r).Unit().Value(record); });
        return word;
    }

    // The key held down on the focused control: the desktop repeats it while it is held.
    void HoldKey(QWidget* control, Qt::Key key)
    {
        m_key = key;
        control->setFocus();
        QTest::keyPress(m_frame->windowHandle(), key);
        m_keyRepeat.setInterval(33);
        QObject::connect(&m_keyRepeat, &QTimer::timeout, [this] {
            if (m_repeatHeldBack && m_repeatHeldBack())
                return;
            QWindow* active = QGuiApplication::focusWindow();
            qt_handleKeyEvent(active ? active : m_frame->windowHandle(), QEvent::KeyPress, m_key, Qt::NoModifier, QString(), true);
            ++m_repeats;
        });
        m_keyRepeat.start();
    }

    void LetGoOfKey()
    {
        m_keyRepeat.stop();
        QWindow* active = QGuiApplication::focusWindow();
        QTest::keyRelease(active ? active : m_frame->windowHandle(), m_key);
    }

    void TearDown() override
    {
        m_keyRepeat.stop();
        GesturesAcrossALostLink::TearDown();
    }

    // The block selected in the diagram (channel, part).
    std::pair<int, int> DiagramSelection()
    {
        std::pair<int, int> selection{-2, -2};
        if (CFlowWnd* element = Flow() ? Flow()->GetElement(0) : nullptr)
            element->GetSelection(&selection.first, &selection.second);
        return selection;
    }

    QTimer m_keyRepeat;
    int m_repeats = 0;
    Qt::Key m_key = Qt::Key_Up;
    std::function<bool()> m_repeatHeldBack;
};

} // namespace

// The step that comes while the poll waits neither goes into the store unseen nor waits behind
// the poll's request to be lost with it: the window comes, the gesture ends there, and the value
// shown stays what the PC and the unit hold. After Retry the unit is found as the PC left it, so
// the gesture stays one undo step; after Cancel one Undo takes it back.
TEST_P(GesturesAcrossASilentPoll, StepsNothingThePCDoesNotHold)
{
    const LostLinkCase c = GetParam();
    std::function<double()> value;
    const QPointer<QWidget> widget = OpenHeld(c.held, value);
    ASSERT_NE(widget, nullptr);
    const QPointer<CNotifySpinButton> spin = qobject_cast<CNotifySpinButton*>(widget);
    const QPointer<CFaderCtrl> fader = qobject_cast<CFaderCtrl*>(widget);
    const QPointer<CEQCtrl> graph = qobject_cast<CEQCtrl*>(widget);
    const double start = value();
    const int record = Record(c.held);
    ASSERT_GE(record, 0);
    const int undoSteps = UndoSteps();
    const std::pair<int, int> selected = DiagramSelection();
    CCommLink& link = m_doc->GetLink();

    // Held, the gesture steps, each step answered by the unit; after the third the unit stops.
    // A poll goes out to it while no step is under way, and the arrow's or the key's next repeat
    // comes while that poll waits for its answer.
    QTimer* arrowRepeat = spin ? spin->findChild<QTimer*>() : nullptr;
    int steps = 0;
    bool frozen = false;
    bool pollMet = false;
    const auto stepped = [&] {
        if (++steps != 3)
            return;
        m_sim->Freeze();
        frozen = true;
        if (arrowRepeat)
            arrowRepeat->stop();
    };
    if (spin)
        QObject::connect(spin, &CNotifySpinButton::deltaPos, spin, stepped);
    else if (fader)
        QObject::connect(fader, &CFaderCtrl::positionChanging, fader, stepped);
    else
        QObject::connect(graph, &CEQCtrl::notify, graph, stepped);
    QTimer pollWatch;
    pollWatch.setInterval(0);
    QObject::connect(&pollWatch, &QTimer::timeout, [&] {
        if (!frozen || pollMet || link.GetState() != LS_WAIT_ANSWER || link.IsInStep())
            return;
        pollMet = true;
        if (arrowRepeat && spin && spin->PressedArrow() != 0)
            arrowRepeat->start();
    });
    pollWatch.start();
    m_repeatHeldBack = [&] { return frozen && !pollMet; };

    // Where the window comes, the user reads the value and lets go of the spin over it (the key
    // stays held through the window); the unit goes on; the answer.
    QString shownAtWindow;
    QString heldAtWindow;
    bool windowCame = false;
    WhenTheErrorWindowComes([&](CCommErrorDlg& window) {
        windowCame = true;
        shownAtWindow = ShownText(c.held);
        heldAtWindow = HeldText(c.held);
        if (spin)
            LetGoOver(window);
        m_sim->Thaw();
        AnswerTheWindow(window, c.answer);
    });

    if (spin)
        PlatformMouse(QTest::MousePress, spin, QPoint(spin->width() / 2, 2));
    else
        HoldKey(widget, fader ? Qt::Key_Up : Qt::Key_Right);
    ASSERT_TRUE(RunUntil([&] { return windowCame; }, 20000)) << "the silent unit is given up";
    pollWatch.stop();
    ASSERT_TRUE(pollMet) << "a poll met the silence, not a step of the gesture";
    EXPECT_EQ(shownAtWindow, heldAtWindow) << "under the window, the editor shows what the PC holds";
    if (c.answer == Answer::Retry)
        ASSERT_TRUE(RunUntil([&] { return m_doc->IsOnline() && !m_frame->findChild<CCommStatusDlg*>(); }, 60000))
            << "after Retry the program connects again";
    else
        EXPECT_FALSE(m_doc->IsOnline());
    // The key is still held for a while, also where the keyboard went when a reconnect built
    // the editors anew: its repeats step nothing until it is pressed again.
    if (c.held != Held::FaderKey && c.held != Held::EqGraphKey) {
        RunUntil([] { return false; }, 1000);
    } else {
        const int repeats = m_repeats;
        EXPECT_TRUE(RunUntil([&] { return m_repeats >= repeats + 30; }, 20000)) << "the key is held on";
        LetGoOfKey();
    }
    RunUntil([] { return false; }, 500);
    EXPECT_EQ(DiagramSelection(), selected) << "nor walks the diagram";
    value(); // the editor as it stands now (a reconnect builds the editors anew)
    EXPECT_EQ(ShownText(c.held), shownAtWindow) << "no step shows after the window";
    EXPECT_EQ(HeldText(c.held), heldAtWindow) << "nor goes into the PC's data";
    EXPECT_TRUE(g_bRecordUndo);
    if (spin) {
        EXPECT_EQ(spin->PressedArrow(), 0);
        EXPECT_FALSE(spin->findChild<QTimer*>()->isActive());
    }
    if (c.answer == Answer::Retry) {
        EXPECT_EQ(UnitValue(record), m_unit->GetDataMan().MemoryRecord(-1, record).value) << "the unit holds what the PC holds";
    }
    // A unit found as the PC left it keeps the history. A held spin or a fader's key is one
    // undo step; each press of a key on the graph is one of its own.
    const int gestureSteps = c.held == Held::EqGraphKey ? steps : 1;
    EXPECT_EQ(UndoSteps(), undoSteps + gestureSteps) << "the gesture's undo steps, and no more";
    for (int i = 0; i < gestureSteps; ++i)
        Undo();
    EXPECT_EQ(value(), start) << "Undo takes the whole gesture back";
}

INSTANTIATE_TEST_SUITE_P(, GesturesAcrossASilentPoll, testing::ValuesIn(SilentPollCases()), CaseName);

namespace {

// On either desktop: English at 1366x768, Japanese at 1920x1080.
class EditsInTheLinksWait : public GesturesOnLine, public testing::WithParamInterface<bool>
{
protected:
    bool Japanese() const override { return GetParam(); }
};

} // namespace

// The link waits for a silent unit without a time-out, and its standby window comes up over the
// main window while the user types a memory's crossfade time: the keyboard goes to the window,
// which ends the edit. The time goes to the memory once the wait is over, and to the unit with
// it; inside the wait, where the link sends nothing, it would stay on the PC.
TEST_P(EditsInTheLinksWait, ACrossfadeTimeEndedByTheStandbyWindowGoesToTheUnitAfterIt)
{
    constexpr int row = 5;
    const int param = CDataMan::kSystemLinkBase + L::SysCrossfade(row);
    const auto onUnit = [&] {
        DWORD word = 0;
        m_sim->WithResponder([&](IUnitResponder& r) { word = static_cast<UnitSimResponder&>(r).Unit().Value(param); });
        return static_cast<int>(word >> 24);
    };
    const int before = m_doc->GetCrossfadeTime(row);
    ASSERT_EQ(onUnit(), before);
    m_doc->GetLink().SetAnswerTimeout(0); // a unit that may take as long as it likes
    m_frame->MemoryBar()->show();
    CMemorySelectView* bar = m_frame->MemoryTabBar()->View();
    bar->OnRowClicked(row);
    bar->OnRowClicked(row);
    bar->OnTimer(CMemorySelectView::kCrossfadeTimer);
    CInplaceEdit* edit = bar->CrossfadeEditor();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->hasFocus());
    const int typed = before == 40 ? 45 : 40;
    edit->setText(QString::number(typed / 10.0, 'f', 1));

    m_sim->Freeze();
    int heldDuring = -1;
    bool standbyCame = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* standby = m_frame->findChild<CCommStandbyDlg*>();
        if (standbyCame || !standby || !standby->isVisible())
            return;
        standbyCame = true;
        heldDuring = m_doc->GetCrossfadeTime(row);
        m_sim->Thaw(); // the unit goes on, and answers what waited
    });
    watch.start();
    ASSERT_TRUE(RunUntil([&] { return standbyCame; }, 20000)) << "the standby window comes up";
    EXPECT_EQ(heldDuring, before) << "nothing goes to the memory inside the wait";
    ASSERT_TRUE(RunUntil([&] { auto* s = m_frame->findChild<CCommStandbyDlg*>(); return !s || !s->isVisible(); }, 10000));
    EXPECT_TRUE(m_doc->IsOnline());
    EXPECT_TRUE(RunUntil([&] { return onUnit() == typed; }, 3000)) << "the time reaches the unit after the wait";
    EXPECT_EQ(m_doc->GetCrossfadeTime(row), typed);
    EXPECT_FALSE(edit->isVisible());
}

INSTANTIATE_TEST_SUITE_P(, EditsInTheLinksWait, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Japanese1920" : "English1366"; });
