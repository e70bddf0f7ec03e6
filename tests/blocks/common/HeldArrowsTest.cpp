// An arrow of an editor's spin held with the mouse: its steps grow with the time it is held, so
// that a long way is gone in seconds, and the whole hold is one undo step. Values that step by
// whole entries of their own (the compressor's threshold, ratio and times) still go one at a time.
// The editors are opened in the running program, on an English desktop at 1366x768 and on a
// Japanese one at 1920x1080.
#include "EditorFrameFixture.h"
#include "CCGView2.h"
#include "CCompMan.h"
#include "CEchoMan.h"
#include "CEchoView.h"
#include "CGainView.h"
#include "CMatrixMan.h"
#include "CMatrixView.h"
#include "CCrosspointGrid.h"
#include "CNotifySpinButton.h"
#include "CTrimView.h"
#include "ElementType.h"
#include "FakeClock.h"
#include "Layout0853.h"
#include "WidgetEvents.h"
#include "ScreenSettings.h"

#include <QTimer>

#include <cstdint>
#include <functional>

namespace {

using L = Layout0853;

class HeldArrowsTest : public EditorFrameTest
{
protected:
    void TearDown() override
    {
        g_bRecordUndo = TRUE;
        EditorFrameTest::TearDown();
    }

    int UndoSteps() { return m_doc->GetUndoHistory()->GetStepCount(); }
    int Word(int record) { return static_cast<std::int16_t>(m_unit->GetDataMan().MemoryRecord(-1, record).value >> 16); }

    // Presses an arrow, lets its repeat fire at each of the times given (milliseconds after the
    // press), and lets go.
    static void Hold(CNotifySpinButton* spin, bool up, std::initializer_list<DWORD> repeats)
    {
        FakeClock clock(50000);
        const QPoint arrow(spin->width() / 2, up ? 2 : spin->height() - 3);
        SendMouse(spin, QEvent::MouseButtonPress, arrow);
        auto* repeat = spin->findChild<QTimer*>();
        ASSERT_NE(repeat, nullptr);
        for (const DWORD at : repeats) {
            ASSERT_TRUE(repeat->isActive()) << "held, the arrow repeats";
            clock.Set(50000 + at);
            QTimerEvent fire(repeat->timerId());
            QApplication::sendEvent(repeat, &fire);
        }
        SendMouse(spin, QEvent::MouseButtonRelease, arrow);
    }
};

TEST_F(HeldArrowsTest, StepsGrowWhileAnArrowIsHeldAndTheHoldIsOneUndoStep)
{
    struct Editor
    {
        const char* name;
        bool up;
        // Opens the editor and gives its spin and a reader of the value it steps.
        std::function<CNotifySpinButton*(std::function<int()>*)> open;
        // The steps that a press and repeats at 1.0, 2.5 and 5.5 s add up to.
        int held;
    };
    const Editor editors[] = {
        {"input fader (0.1 dB)", true,
         [this](std::function<int()>* value) -> CNotifySpinButton* {
             auto* view = Open<CGainTabView>(4, ET_INPUT_FADER);
             *value = [this] { return Word(L::InFaderLevel(4)); };
             return view ? view->GetColumn(4).spin : nullptr;
         },
         1 + 1 + 5 + 20},
        {"trim (0.1 dB)", false,
         [this](std::function<int()>* value) -> CNotifySpinButton* {
             auto* view = Open<CTrimTabView>(1, ET_TRIM);
             *value = [this] { return -Word(5); };
             return view ? view->GetColumn(1).spin : nullptr;
         },
         1 + 1 + 5 + 20},
        {"matrix crosspoint (1 dB)", false,
         [this](std::function<int()>* value) -> CNotifySpinButton* {
             auto* view = Open<CMatrixTabView>(0, ET_MATRIX);
             if (!view)
                 return nullptr;
             // Input 1 feeds the MIC bus in a new unit, at 0 dB.
             CCrosspointGrid* grid = view->Grid();
             const QPoint cell = grid->GetCellRect(8, 0).center();
             SendMouse(grid, QEvent::MouseButtonPress, cell);
             SendMouse(grid, QEvent::MouseButtonRelease, cell);
             *value = [this] { return -Word(753 + CMatrixMan::GetCrosspointIndex(8, 0)) / 10; };
             return view->AreLevelControlsShown() ? view->Spin() : nullptr;
         },
         1 + 1 + 5 + 20},
        {"echo output gain (0.1 dB)", false,
         [this](std::function<int()>* value) -> CNotifySpinButton* {
             auto* view = Open<CEchoTabView>(0, ET_ECHO);
             if (!view)
                 return nullptr;
             CEchoMan* echo = view->GetManagerAs<CEchoMan>();
             *value = [echo] { return echo ? -echo->GetOutputGain(-1) : 0; };
             return view->Spin(CEchoView::Gain);
         },
         1 + 1 + 5 + 20},
        {"compressor threshold (whole dB, one at a time)", false,
         [this](std::function<int()>* value) -> CNotifySpinButton* {
             auto* view = Open<CCGTabView2>(0, ET_INPUT_COMP);
             if (!view)
                 return nullptr;
             CCompMan* comp = view->Manager();
             *value = [comp] { return comp ? -comp->GetThreshold(0, -1) : 0; };
             return view->ColumnAt(0).spin[CDynFormView::Threshold];
         },
         4},
    };
    for (const ScreenSetting& desktop : kEnglishLaptopJapaneseDesk) {
        SCOPED_TRACE(desktop.japanese ? "Japanese, 1920x1080" : "English, 1366x768");
        ExitApp();
        StartAppIn(desktop.japanese);
        ASSERT_NE(m_frame, nullptr);
        m_doc->CreateUnit(1, TRUE);
        m_unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
        ASSERT_NE(m_unit, nullptr);
        ShowActive(desktop.window);
        for (const Editor& editor : editors) {
            SCOPED_TRACE(editor.name);
            std::function<int()> value;
            CNotifySpinButton* spin = editor.open(&value);
            ASSERT_NE(spin, nullptr);
            Settle();
            const int before = value();
            const int steps = UndoSteps();
            // One step on the press, one after a second, five after two seconds, twenty after five.
            Hold(spin, editor.up, {1000, 2500, 5500});
            EXPECT_EQ(value() - before, editor.held);
            EXPECT_EQ(UndoSteps(), steps + 1) << "the whole hold is one undo step";
            EXPECT_TRUE(g_bRecordUndo);
            // A click, however long ago the last press began, is one step.
            Hold(spin, editor.up, {});
            EXPECT_EQ(value() - before, editor.held + 1);
            Undo();
            Undo();
            EXPECT_EQ(value(), before);
        }
    }
}

}  // namespace
