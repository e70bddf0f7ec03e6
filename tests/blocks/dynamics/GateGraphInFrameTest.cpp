// The automix page's gate graph in the program's own window, opened from the flow diagram: a
// threshold drag held by the button goes on while the keyboard moves elsewhere in the window, and
// ends when another window takes over; either way it is one undo step and the undo gate opens.
#include "EditorFrameFixture.h"
#include "ScreenSettings.h"
#include "CAutomixMan.h"
#include "CAutomixStripView.h"
#include "CGateCurve.h"
#include "CGateGraphWnd.h"
#include "CommandIds.h"
#include "DesktopLanguage.h"
#include "ElementType.h"
#include "UndoGates.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What happens to the keyboard while the handle is held.
enum class Meanwhile { KeyboardMovesOn, AnotherWindowActive };

struct DragCase
{
    Meanwhile meanwhile;
    ScreenSetting screen;
};

std::string CaseName(const ::testing::TestParamInfo<DragCase>& info)
{
    return std::string(info.param.meanwhile == Meanwhile::KeyboardMovesOn ? "KeyboardMovesOn" : "AnotherWindowActive") +
           (info.param.screen.japanese ? "Japanese" : "English") + std::to_string(info.param.screen.window.width());
}

class GateGraphInFrame : public EditorFrameTest, public ::testing::WithParamInterface<DragCase>
{
protected:
    void SetUp() override
    {
        m_desktop = std::make_unique<DesktopLanguage>(GetParam().screen.japanese);
        EditorFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ShowActive(GetParam().screen.window);
    }

    void TearDown() override
    {
        g_bRecordUndo = TRUE;
        EditorFrameTest::TearDown();
    }

    int UndoSteps() { return m_doc->GetUndoHistory()->GetStepCount(); }
};

} // namespace

TEST_P(GateGraphInFrame, AThresholdDragIsOneUndoStepWhereverTheKeyboardGoes)
{
    const DragCase c = GetParam();
    ClickBlock(0, ET_GATE);
    Settle();
    auto* page = FindPage<CAutomixTabView>();
    ASSERT_NE(page, nullptr) << "the automix page opens from its block";
    CGateGraphWnd* graph = page->Graph();
    CAutomixMan* automix = page->Manager();
    const TransferPlot& plot = graph->Plot();
    const int start = automix->GetGateThreshold(0, -1);
    const int steps = UndoSteps();

    const PixelPoint handle = graph->Curve()->HandlePoint();
    QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(handle.x, handle.y));
    ASSERT_TRUE(graph->IsDragging());
    ASSERT_TRUE(graph->hasFocus()) << "the press gives the graph the keyboard";
    QTest::mouseMove(graph, QPoint(plot.Px(-45), plot.Py(-33.3)));
    ASSERT_EQ(automix->GetGateThreshold(0, -1), -33);

    QWidget elsewhere;
    if (c.meanwhile == Meanwhile::KeyboardMovesOn) {
        // Tab: the keyboard goes on to the next control of the page, the button still held.
        page->Button(0, CAutomixMan::GateThreshold)->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(graph->hasFocus());
        EXPECT_TRUE(graph->IsDragging()) << "the button still holds the handle";
        QTest::mouseMove(graph, QPoint(plot.Px(-45), plot.Py(-22.3)));
        EXPECT_EQ(automix->GetGateThreshold(0, -1), -22) << "the handle follows the pointer";
        QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(plot.Px(-45), plot.Py(-22.3)));
    } else {
        // Another window comes to the front and takes the mouse with it.
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        Settle();
        ASSERT_FALSE(graph->hasFocus());
        EXPECT_FALSE(graph->IsDragging());
        QTest::mouseMove(graph, QPoint(plot.Px(-45), plot.Py(-22.3)));
        EXPECT_EQ(automix->GetGateThreshold(0, -1), -33) << "the handle stays where it was let go";
        QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(plot.Px(-45), plot.Py(-22.3)));
    }
    EXPECT_FALSE(graph->IsDragging());
    EXPECT_TRUE(g_bRecordUndo) << "the undo gate opens with the drag's end";
    EXPECT_EQ(UndoSteps(), steps + 1);
    Undo();
    EXPECT_EQ(automix->GetGateThreshold(0, -1), start) << "one Undo takes the whole drag back";
}

INSTANTIATE_TEST_SUITE_P(, GateGraphInFrame,
                         ::testing::Values(DragCase{Meanwhile::KeyboardMovesOn, {false, QSize(1366, 768)}},
                                           DragCase{Meanwhile::KeyboardMovesOn, {true, QSize(1920, 1080)}},
                                           DragCase{Meanwhile::AnotherWindowActive, {false, QSize(1366, 768)}},
                                           DragCase{Meanwhile::AnotherWindowActive, {true, QSize(1920, 1080)}}),
                         CaseName);
