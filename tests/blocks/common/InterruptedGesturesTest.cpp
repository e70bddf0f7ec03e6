// Faders and spins of the editors whose gesture something else ends: a window over the main
// window, the keyboard taken elsewhere, a desktop that will not move the pointer. The editors
// are opened from the flow diagram of the running program; the mouse and the keys go through
// the platform, as a user's do, so that a window over the editor takes them as it would.
#include "EditorFrameFixture.h"
#include "CCommErrorDlg.h"
#include "CCommStandbyDlg.h"
#include "CAutomixStripView.h"
#include "CEQCtrl.h"
#include "CEQMan.h"
#include "CEQTabView.h"
#include "CFaderCtrl.h"
#include "CGainView.h"
#include "CGraphPoint.h"
#include "CNotifySpinButton.h"
#include "COnlineDialogs.h"
#include "CScaleDlg.h"
#include "ElementType.h"
#include "Layout0853.h"
#include "UndoGates.h"
#include "WidgetEvents.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using L = Layout0853;

class InterruptedGesturesTest : public EditorFrameTest
{
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ShowActive(QSize(1366, 768));
        m_dialogs = std::make_unique<COnlineDialogs>(*m_doc, &m_app->Profile(), m_frame);
    }

    void TearDown() override
    {
        m_dialogs.reset();
        g_bRecordUndo = TRUE;
        EditorFrameTest::TearDown();
    }

    // The page the diagram opened for a block, as the user sees it in front.
    template <class View>
    View* OpenFromDiagram(int channel, int kind)
    {
        ClickBlock(channel, kind);
        Settle();
        QWidget* page = m_frame->GetContentsBar()->GetContainer()->currentWidget();
        return dynamic_cast<View*>(page);
    }

    int UndoSteps() { return m_doc->GetUndoHistory()->GetStepCount(); }
    DWORD Value(int record) { return m_unit->GetDataMan().MemoryRecord(-1, record).value; }

    // The windows the link puts over the main window while the program is on line: the error
    // window (modal) and the standby window (the main window disabled under it). meanwhile runs
    // while the window is up, with the window that now has the mouse and the keyboard.
    struct Interruption
    {
        const char* name;
        std::function<void(COnlineDialogs&, const std::function<void(QWidget*)>&)> run;
    };
    static std::vector<Interruption> Interruptions()
    {
        return {
            {"the link's error window",
             [](COnlineDialogs& dialogs, const std::function<void(QWidget*)>& meanwhile) {
                 QTimer::singleShot(0, [meanwhile] {
                     auto* window = qobject_cast<CCommErrorDlg*>(QApplication::activeModalWidget());
                     ASSERT_NE(window, nullptr);
                     meanwhile(window);
                     window->reject();
                 });
                 dialogs.AskRetryAfterFailure();
             }},
            {"the link's standby window",
             [](COnlineDialogs& dialogs, const std::function<void(QWidget*)>& meanwhile) {
                 dialogs.ShowStandby();
                 ASSERT_NE(dialogs.StandbyDialog(), nullptr);
                 meanwhile(dialogs.StandbyDialog());
                 dialogs.HideStandby();
                 Settle();
             }},
        };
    }

    // The value dialog that the next click opens takes text and OK.
    static void TypeIntoNextDialog(const QString& text)
    {
        QTimer::singleShot(0, [text] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* edit = dialog->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            edit->setText(text);
            dialog->accept();
        });
    }

    std::unique_ptr<COnlineDialogs> m_dialogs;
};

int FaderLevel(DWORD word)
{
    return static_cast<std::int16_t>(word >> 16);
}

// A window that comes up over a fader drag or a fader key press (on line, the link's error or
// standby window can) ends it: the fader says released at once, so the gesture's undo step is
// closed and the gate open; the release that the window took is not waited for, and the pointer
// moving over the fader afterwards with no button held moves nothing.
TEST_F(InterruptedGesturesTest, AWindowOverAFaderGestureEndsIt)
{
    auto* view = OpenFromDiagram<CGainTabView>(2, ET_INPUT_FADER);
    ASSERT_NE(view, nullptr);
    CFaderCtrl* fader = view->GetColumn(2).fader;
    ASSERT_TRUE(fader->isVisible());
    const int record = L::InFaderLevel(2);
    const int start = FaderLevel(Value(record));
    int target = -300;
    const auto knob = [fader] { return QPoint(fader->width() / 2, fader->ValueToY(fader->GetPos())); };

    struct Gesture
    {
        const char* name;
        std::function<void()> begin;
    };
    const Gesture gestures[] = {
        {"a drag",
         [&] {
             PlatformMouse(QTest::MousePress, fader, knob());
             PlatformMouse(QTest::MouseMove, fader, QPoint(knob().x(), fader->ValueToY(target)));
             target -= 100;
         }},
        {"an arrow key held", [&] {
             fader->setFocus();
             QTest::keyPress(m_frame->windowHandle(), Qt::Key_Up);
         }},
    };
    for (const Interruption& interruption : Interruptions()) {
        for (const Gesture& gesture : gestures) {
            SCOPED_TRACE(std::string(gesture.name) + ", " + interruption.name);
            QSignalSpy released(fader, &CFaderCtrl::released);
            const int steps = UndoSteps();
            const int before = FaderLevel(Value(record));
            gesture.begin();
            const int reached = FaderLevel(Value(record));
            ASSERT_NE(reached, before) << "the gesture moved the fader";
            ASSERT_FALSE(g_bRecordUndo) << "the rest of the gesture joins its undo step";
            interruption.run(*m_dialogs, [&](QWidget* window) {
                EXPECT_EQ(released.count(), 1) << "released as the window came up";
                EXPECT_TRUE(g_bRecordUndo) << "the gate is open again";
                EXPECT_FALSE(fader->IsDragging());
                // The user lets go over the window that has the mouse and the keyboard.
                PlatformMouse(QTest::MouseRelease, window, window->rect().center());
                QTest::keyRelease(window->windowHandle(), Qt::Key_Up);
            });
            EXPECT_EQ(UndoSteps(), steps + 1) << "one undo step for the gesture";
            // The pointer goes over the fader again, no button held.
            PlatformMouse(QTest::MouseMove, fader, QPoint(knob().x(), fader->ValueToY(-600)));
            PlatformMouse(QTest::MouseMove, fader, QPoint(knob().x(), fader->ValueToY(-650)));
            EXPECT_EQ(FaderLevel(Value(record)), reached) << "nothing moves without a button held";
            EXPECT_EQ(released.count(), 1);
            EXPECT_TRUE(g_bRecordUndo);
        }
    }

    // What the user does next is an undo step of its own, and Undo takes the steps back in turn.
    const int steps = UndoSteps();
    TypeIntoNextDialog(QStringLiteral("-12.5"));
    PlatformMouse(QTest::MouseClick, view->GetColumn(2).value);
    ASSERT_EQ(FaderLevel(Value(record)), -125);
    EXPECT_EQ(UndoSteps(), steps + 1);
    for (int i = 0; i < 5; ++i)
        Undo();
    EXPECT_EQ(FaderLevel(Value(record)), start);
}

// A spin arrow held while a window comes up over it stops stepping at once and opens the undo
// gate: in every editor, whatever its spin.
TEST_F(InterruptedGesturesTest, AWindowOverAHeldSpinArrowStopsIt)
{
    struct Spin
    {
        const char* editor;
        int channel;
        int kind;
        const char* name; // the spin's object name; empty: the page's first spin that steps
    };
    const Spin spins[] = {
        {"input HPF/PEQ", 0, ET_INPUT_EQ, "1243"},
        {"input fader", 2, ET_INPUT_FADER, ""},
        {"delay", 3, ET_DELAY, ""},
        {"input compressor", 1, ET_INPUT_COMP, ""},
        {"automatic mixer", 1, ET_GATE, ""},
        {"echo", 0, ET_ECHO, ""},
    };
    for (const Spin& s : spins) {
        for (const Interruption& interruption : Interruptions()) {
            SCOPED_TRACE(std::string(s.editor) + ", " + interruption.name);
            ClickBlock(s.channel, s.kind);
            Settle();
            QWidget* page = m_frame->GetContentsBar()->GetContainer()->currentWidget();
            ASSERT_NE(page, nullptr);
            CNotifySpinButton* spin = nullptr;
            for (CNotifySpinButton* candidate : page->findChildren<CNotifySpinButton*>(QString::fromLatin1(s.name)))
                if (!spin && candidate->isVisible() && candidate->isEnabled())
                    spin = candidate;
            ASSERT_NE(spin, nullptr);
            // However narrow the page, the row gives the arrows their room (the page scrolls).
            ASSERT_GE(spin->width(), spin->sizeHint().width()) << "the arrows are there to press";
            auto* repeat = spin->findChild<QTimer*>();
            ASSERT_NE(repeat, nullptr);
            QSignalSpy steps(spin, &CNotifySpinButton::deltaPos);
            QSignalSpy released(spin, &CNotifySpinButton::released);
            const int undoSteps = UndoSteps();

            PlatformMouse(QTest::MousePress, spin, QPoint(spin->width() / 2, 2));
            ASSERT_EQ(steps.count(), 1);
            ASSERT_TRUE(repeat->isActive()) << "held, the arrow repeats";
            ASSERT_EQ(UndoSteps(), undoSteps + 1) << "the press made a step";
            interruption.run(*m_dialogs, [&](QWidget* window) {
                EXPECT_FALSE(repeat->isActive()) << "the arrow stops stepping behind the window";
                EXPECT_EQ(spin->PressedArrow(), 0);
                EXPECT_EQ(released.count(), 1);
                EXPECT_TRUE(g_bRecordUndo) << "the gate is open again";
                PlatformMouse(QTest::MouseRelease, window, window->rect().center());
            });
            EXPECT_EQ(steps.count(), 1);
            EXPECT_FALSE(repeat->isActive());
            EXPECT_TRUE(g_bRecordUndo);
            // The arrow takes the next press again.
            PlatformMouse(QTest::MouseClick, spin, QPoint(spin->width() / 2, 2));
            EXPECT_EQ(steps.count(), 2);
            EXPECT_EQ(released.count(), 2);
            EXPECT_TRUE(g_bRecordUndo);
        }
    }
}

// The equaliser's spins from the keyboard: the spin keeps the keyboard while it steps, so the
// key's release ends the press and opens the undo gate; the frequency typed next is an undo step
// of its own, and Undo takes back the typed frequency and then the spin's.
TEST_F(InterruptedGesturesTest, AKeyboardSpinOfTheEqualiserIsOneUndoStepAndTheNextEditAnother)
{
    auto* view = OpenFromDiagram<CEQTabView>(0, ET_INPUT_EQ);
    ASSERT_NE(view, nullptr);
    CGraphPoint* band = view->GetCurrentPoint();
    ASSERT_NE(band, nullptr);
    ASSERT_TRUE(band->CanEdit());
    auto* spin = view->findChild<CNotifySpinButton*>(QStringLiteral("1243"));
    ASSERT_NE(spin, nullptr);
    const double hz = band->GetFrequency(-1);
    const int steps = UndoSteps();

    spin->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(spin->hasFocus());
    QTest::keyPress(m_frame->windowHandle(), Qt::Key_Up);
    QTest::keyPress(m_frame->windowHandle(), Qt::Key_Up, Qt::NoModifier); // the key held repeats
    QTest::keyRelease(m_frame->windowHandle(), Qt::Key_Up);
    const double stepped = band->GetFrequency(-1);
    EXPECT_GT(stepped, hz);
    EXPECT_TRUE(g_bRecordUndo) << "the key's release opens the gate again";
    EXPECT_EQ(spin->PressedArrow(), 0);
    EXPECT_EQ(UndoSteps(), steps + 1);

    TypeIntoNextDialog(QStringLiteral("100"));
    PlatformMouse(QTest::MouseClick, view->GetFrequencyButton());
    ASSERT_NEAR(band->GetFrequency(-1), 100.0, 0.05);
    EXPECT_EQ(UndoSteps(), steps + 2) << "the typed frequency is a step of its own";

    Undo();
    EXPECT_DOUBLE_EQ(band->GetFrequency(-1), stepped);
    Undo();
    EXPECT_DOUBLE_EQ(band->GetFrequency(-1), hz);

    // The mouse still takes the spin: a press steps it.
    PlatformMouse(QTest::MouseClick, spin, QPoint(spin->width() / 2, 2));
    EXPECT_GT(band->GetFrequency(-1), hz);
}

// On a desktop that will not move the pointer to the knob, a press beside the knob does not
// make the level jump to the pointer: the drag moves the knob as far as the pointer moves.
TEST_F(InterruptedGesturesTest, AFaderKeepsItsKnobWhereTheDesktopWillNotMoveThePointer)
{
    // The desktop keeps the pointer where it is, for this test.
    struct RefusingDesktop
    {
        RefusingDesktop() { CFaderCtrl::PointerMover() = [](const QPoint&) { return false; }; }
        ~RefusingDesktop() { CFaderCtrl::PointerMover() = mover; }
        std::function<bool(const QPoint&)> mover = CFaderCtrl::PointerMover();
    } desktop;
    auto* view = OpenFromDiagram<CGainTabView>(2, ET_INPUT_FADER);
    ASSERT_NE(view, nullptr);
    CFaderCtrl* fader = view->GetColumn(2).fader;
    fader->SetPos(0, FALSE);
    view->Manager()->SetLevel(2, 0);
    Settle();
    const QPoint knob = fader->GetKnobRect(fader->GetPos()).center() + QPoint(1, 1);
    const QPoint beside = knob + QPoint(0, 30);
    PlatformMouse(QTest::MousePress, fader, beside);
    PlatformMouse(QTest::MouseMove, fader, beside + QPoint(0, 1));
    const int level = FaderLevel(Value(L::InFaderLevel(2)));
    EXPECT_EQ(level, fader->YToValue(knob.y() + 1)) << "one pixel's worth below 0.0 dB";
    PlatformMouse(QTest::MouseMove, fader, beside - QPoint(0, 5));
    EXPECT_EQ(FaderLevel(Value(L::InFaderLevel(2))), fader->YToValue(knob.y() - 5));
    PlatformMouse(QTest::MouseRelease, fader, beside - QPoint(0, 5));
    EXPECT_TRUE(g_bRecordUndo);
}

// The NOM attenuation's arrow held while the unit's security settings come to restrict it (read
// back from the unit): letting go opens the undo gate all the same, and the next edit is recorded.
TEST_F(InterruptedGesturesTest, ANomAttenuationArrowLetGoAfterItsRestrictionRoseOpensTheGate)
{
    m_doc->SetUserLevel(IUnitDocument::kOperator);
    m_doc->SetProtectionWord(-1, 0);
    ClickBlock(0, ET_GATE);
    Settle();
    QTabWidget* tabs = m_frame->GetContentsBar()->GetContainer();
    for (int i = 0; i < tabs->count(); ++i)
        if (dynamic_cast<CAutomixNOMTabView*>(tabs->widget(i)))
            tabs->setCurrentIndex(i);
    Settle();
    auto* page = dynamic_cast<CAutomixNOMTabView*>(tabs->currentWidget());
    ASSERT_NE(page, nullptr);
    CNotifySpinButton* spin = page->AttenuationSpin(1);
    const int steps = UndoSteps();
    PlatformMouse(QTest::MousePress, spin, QPoint(spin->width() / 2, 2));
    ASSERT_EQ(UndoSteps(), steps + 1);
    ASSERT_FALSE(g_bRecordUndo);
    m_doc->SetProtectionWord(-1, 3 << L::kProtectNomShift);
    PlatformMouse(QTest::MouseRelease, spin, QPoint(spin->width() / 2, 2));
    EXPECT_TRUE(g_bRecordUndo);
    // Allowed again: the next press is an undo step of its own.
    m_doc->SetProtectionWord(-1, 0);
    PlatformMouse(QTest::MouseClick, spin, QPoint(spin->width() / 2, 2));
    EXPECT_EQ(UndoSteps(), steps + 2);
}

// A window too narrow for an editor's row of controls: the page scrolls, and the arrows of its
// spins keep their room to be pressed rather than being squeezed away, in either language.
TEST_F(InterruptedGesturesTest, ANarrowWindowKeepsTheArrowsOfTheSpins)
{
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        m_dialogs.reset();
        ExitApp();
        StartAppIn(japanese);
        ASSERT_NE(m_frame, nullptr);
        m_doc->CreateUnit(1, TRUE);
        m_unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
        ShowActive(QSize(800, 600));
        auto* view = OpenFromDiagram<CEQTabView>(0, ET_INPUT_EQ);
        ASSERT_NE(view, nullptr);
        ASSERT_LT(view->viewport()->width(), view->widget()->width()) << "the page scrolls";
        for (const char* name : {"1243", "1269"}) {
            auto* spin = view->findChild<CNotifySpinButton*>(QString::fromLatin1(name));
            ASSERT_NE(spin, nullptr);
            EXPECT_GE(spin->width(), spin->sizeHint().width()) << name;
        }
    }
}

// A Scale dialog's spin held while a window comes up over the dialog stops repeating.
TEST_F(InterruptedGesturesTest, AWindowOverAHeldScaleSpinStopsIt)
{
    auto* view = OpenFromDiagram<CEQTabView>(3, ET_OUTPUT_FILTER);
    ASSERT_NE(view, nullptr);
    view->OnCommand(CEQView::ID_SCALE);
    Settle();
    auto* dialog = view->findChild<CScaleDlg*>();
    ASSERT_NE(dialog, nullptr);
    CNotifySpinButton* spin = dialog->GetSpin(CScaleDlg::IDC_TOP);
    ASSERT_NE(spin, nullptr);
    auto* repeat = spin->findChild<QTimer*>();
    ASSERT_NE(repeat, nullptr);
    CEQMan* manager = view->GetEQMan();
    const double top = manager->GetScaleTop(-1), step = manager->GetScaleStep(-1);
    PlatformMouse(QTest::MousePress, spin, QPoint(spin->width() / 2, 2));
    ASSERT_DOUBLE_EQ(manager->GetScaleTop(-1), top + step);
    ASSERT_TRUE(repeat->isActive());
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<CCommErrorDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(repeat->isActive()) << "the spin stops repeating behind the window";
        EXPECT_EQ(spin->PressedArrow(), 0);
        PlatformMouse(QTest::MouseRelease, window, window->rect().center());
        window->reject();
    });
    m_dialogs->AskRetryAfterFailure();
    EXPECT_FALSE(repeat->isActive());
    EXPECT_DOUBLE_EQ(manager->GetScaleTop(-1), top + step);
    dialog->reject();
}

} // namespace

// An arrow key held while a window comes up: the window ends the press, and the key's repeats
// that reach the control once the window has gone (the user still holds the key) step nothing.
// The press is one undo step, the gate open. The fader and its spin alike.
TEST_F(InterruptedGesturesTest, AKeyHeldOnAfterAWindowStepsNothing)
{
    struct Held
    {
        const char* name;
        std::function<QWidget*()> open;   // the control that takes the key, opened
        std::function<double()> value;    // what its key steps
        int key;
    };
    const int record = L::InFaderLevel(2);
    const auto faderLevel = [&] { return double(FaderLevel(Value(record))); };
    const Held controls[] = {
        {"the fader", [&]() -> QWidget* {
             auto* view = OpenFromDiagram<CGainTabView>(2, ET_INPUT_FADER);
             return view ? view->GetColumn(2).fader : nullptr;
         }, faderLevel, Qt::Key_Up},
        {"the fader's spin", [&]() -> QWidget* {
             auto* view = OpenFromDiagram<CGainTabView>(2, ET_INPUT_FADER);
             return view ? view->GetColumn(2).spin : nullptr;
         }, faderLevel, Qt::Key_Up},
    };
    for (const Held& held : controls) {
        for (const Interruption& interruption : Interruptions()) {
            SCOPED_TRACE(std::string(held.name) + ", " + interruption.name);
            QWidget* control = held.open();
            ASSERT_NE(control, nullptr);
            QApplication::setActiveWindow(m_frame);
            control->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(control->hasFocus());
            const double before = held.value();
            const int steps = UndoSteps();
            QTest::keyPress(m_frame->windowHandle(), static_cast<Qt::Key>(held.key));
            const double reached = held.value();
            ASSERT_NE(reached, before) << "the key stepped";
            interruption.run(*m_dialogs, [](QWidget*) {});
            QApplication::setActiveWindow(m_frame);
            control->setFocus(Qt::OtherFocusReason); // the keyboard comes back, the key still down
            for (int i = 0; i < 3; ++i)
                SendKey(control, QEvent::KeyPress, held.key, true);
            EXPECT_EQ(held.value(), reached) << "the repeats of a press the window ended step nothing";
            SendKey(control, QEvent::KeyRelease, held.key);
            EXPECT_TRUE(g_bRecordUndo);
            EXPECT_EQ(UndoSteps(), steps + 1) << "the press is one undo step";
        }
    }
}
