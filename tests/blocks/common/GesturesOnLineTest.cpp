// A fader drag and a held spin whose step goes to a unit that has fallen silent, in the program
// started on line with the simulated unit at the far end of a loopback TCP connection paced as
// a line: the link's windows come up inside the step, end the gesture, and the gesture still
// makes one undo step and leaves the undo gate open. Real time, every wait bounded.
#include "EditorPacedLineFixture.h"
#include "CCommErrorDlg.h"
#include "CCommStatusDlg.h"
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
    // The link's error window, when it asks, is looked at by inside and answered Cancel after
    // the user let go of the mouse over it.
    void WhenTheErrorWindowAsks(std::function<void()> inside)
    {
        auto* watch = new QTimer(m_frame);
        watch->setInterval(5);
        QObject::connect(watch, &QTimer::timeout, watch, [watch, inside] {
            auto* window = qobject_cast<CCommErrorDlg*>(QApplication::activeModalWidget());
            if (!window)
                return;
            watch->deleteLater();
            watch->stop();
            inside();
            QTest::mouseEvent(QTest::MouseRelease, window->windowHandle(), Qt::LeftButton, {}, window->rect().center());
            window->reject();
        });
        watch->start();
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
    Silence();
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

    Silence();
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

enum class Held { FaderSpin, EqFrequencySpin, FaderDrag, EqPointDrag };

struct LostLinkCase
{
    Held held;
    Answer answer;
    bool japanese;
};

std::string CaseName(const testing::TestParamInfo<LostLinkCase>& info)
{
    const char* held[] = {"FaderSpin", "EqFrequencySpin", "FaderDrag", "EqPointDrag"};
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
        if (held == Held::EqFrequencySpin) {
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
        return view->GetColumn(2).fader;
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
    auto* watch = new QTimer(m_frame);
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, watch, [&, watch] {
        auto* window = qobject_cast<CCommErrorDlg*>(QApplication::activeModalWidget());
        if (!window)
            return;
        watch->stop();
        watch->deleteLater();
        windowCame = true;
        atTheWindow = value();
        if (!spinning && widget)
            for (int dy = 40; dy <= 200; dy += 40)
                PlatformMouse(QTest::MouseMove, widget, knob + along * dy);
        QTest::mouseEvent(QTest::MouseRelease, window->windowHandle(), Qt::LeftButton, {}, window->rect().center());
        m_sim->Thaw();
        if (c.answer == Answer::Retry)
            window->accept();
        else
            window->reject();
    });
    watch->start();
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
