// The equaliser and crossover graphs in the program's own window, opened as the flow diagram
// opens them. A band held by the button goes on following the pointer while the keyboard moves
// elsewhere in the window, and lets go when another window takes over; either way the drag is
// one undo step. The hover selection takes the band under the pointer where it rests when the
// time is up, not where it last moved inside the graph. The point bar's hint reads as the
// equaliser page's labels, in English on either desktop.
#include "EditorFrameFixture.h"
#include "CEQCtrl.h"
#include "CEQGraphPlot.h"
#include "CEQMan.h"
#include "CEQPointBar.h"
#include "CEQTabView.h"
#include "CGraphPoint.h"
#include "CXoverCurveSet.h"
#include "CXoverGraphCtrl.h"
#include "CXoverMan.h"
#include "CXoverTabView.h"
#include "CommandIds.h"
#include "DesktopLanguage.h"
#include "EQFilterType.h"
#include "ElementType.h"
#include "ScreenSettings.h"
#include "SharedUIFont.h"
#include "UndoGates.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

enum class Editor { Equaliser, Crossover };
// What happens to the keyboard while the band is held.
enum class Meanwhile { KeyboardMovesOn, AnotherWindowActive };

struct DragCase
{
    Editor editor;
    Meanwhile meanwhile;
};

std::string EditorName(Editor editor)
{
    return editor == Editor::Equaliser ? "Equaliser" : "Crossover";
}

std::string CaseName(const ::testing::TestParamInfo<DragCase>& info)
{
    return EditorName(info.param.editor) +
           (info.param.meanwhile == Meanwhile::KeyboardMovesOn ? "KeyboardMovesOn" : "AnotherWindowActive");
}

class GraphBandInFrame : public EditorFrameTest
{
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ShowActive(QSize(1366, 768));
    }

    void TearDown() override
    {
        g_bRecordUndo = TRUE;
        EditorFrameTest::TearDown();
    }

    // Opens the editor and gives its graph and the band a drag takes: output 3's first filter
    // band as a PEQ, or the low-pass edge of the first way of outputs 3 and 4 as a crossover.
    void Open(Editor editor)
    {
        if (editor == Editor::Equaliser) {
            ClickBlock(2, ET_OUTPUT_FILTER);
            Settle();
            auto* page = FindPage<CEQTabView>();
            ASSERT_NE(page, nullptr);
            page->OnCommand(ID_EQ_TYPE_FIRST + EQ_PEQ); // from the Type button's menu
            m_graph = page->GetGraph();
            m_band = page->GetEQMan()->GetPointAt(0);
        } else {
            const int sizes[8] = {-1, -1, 2, 0, -1, -1, -1, -1};
            const int none[8] = {};
            const int slopes[8] = {0, 0, 1, 1, 0, 0, 0, 0};
            m_unit->ApplyXoverCombination(sizes, slopes, slopes, none, none, nullptr);
            auto* page = EditorFrameTest::Open<CXoverTabView>(2, ET_XOVER_FIRST + 2);
            ASSERT_NE(page, nullptr);
            m_graph = page->GetGraph();
            m_band = page->GetXoverMan()->GetWay(0)->GetLowPassPoint(-1);
        }
        ASSERT_NE(m_band, nullptr);
        Settle();
        ASSERT_TRUE(m_graph->isVisible());
        m_editor = editor;
    }

    // Where the band is in the graph as it is laid out now: an equaliser band at its frequency
    // and gain, a crossover edge in the middle of its marker.
    QPoint BandAt() const
    {
        if (m_editor == Editor::Equaliser) {
            const PlotPoint p = m_graph->GetPlot()->ValueToPixel(m_band->GetFrequency(-1), m_band->GetGain(-1));
            return {p.x, p.y};
        }
        const PlotRect& r = m_band->GetHitRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    void Mouse(QEvent::Type type, QPoint at)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(m_graph->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(m_graph, &event);
    }

    bool Dragging() const { return m_graph->GetPlot()->GetDragMode() != GP_HIT_NONE; }

    int SelectedPoints() const
    {
        const std::vector<CGraphPoint*>& points = m_graph->GetPlot()->GetPointList();
        return static_cast<int>(std::count_if(points.begin(), points.end(), [](CGraphPoint* p) { return p->IsSelected(); }));
    }

    // The desktop's pointer moved to a point of the screen, as the user moves it.
    static void PointerTo(const QPoint& global)
    {
        QCursor::setPos(global);
        Settle();
    }

    int UndoSteps() { return m_doc->GetUndoHistory()->GetStepCount(); }

    CEQCtrl* m_graph = nullptr;
    CGraphPoint* m_band = nullptr;
    Editor m_editor = Editor::Equaliser;
};

class GraphBandDrag : public GraphBandInFrame, public ::testing::WithParamInterface<DragCase>
{
};

class GraphHover : public GraphBandInFrame, public ::testing::WithParamInterface<Editor>
{
};

class PointBarHint : public GraphBandInFrame, public ::testing::WithParamInterface<ScreenSetting>
{
protected:
    void SetUp() override
    {
        m_desktop = std::make_unique<DesktopLanguage>(GetParam().japanese);
        GraphBandInFrame::SetUp();
    }
};

} // namespace

TEST_P(GraphBandDrag, ADragIsOneUndoStepWhereverTheKeyboardGoes)
{
    const DragCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(c.editor));
    const double start = m_band->GetFrequency(-1);
    const int steps = UndoSteps();
    const QPoint at = BandAt();

    Mouse(QEvent::MouseButtonPress, at);
    ASSERT_TRUE(Dragging());
    ASSERT_TRUE(m_graph->hasFocus()) << "the press gives the graph the keyboard";
    Mouse(QEvent::MouseMove, at + QPoint(20, 0));
    const double moved = m_band->GetFrequency(-1);
    ASSERT_GT(moved, start);

    QWidget elsewhere;
    if (c.meanwhile == Meanwhile::KeyboardMovesOn) {
        // Tab: the keyboard goes on to the next control of the page, the button still held.
        QTest::keyClick(m_graph, Qt::Key_Tab);
        ASSERT_FALSE(m_graph->hasFocus());
        EXPECT_TRUE(Dragging()) << "the button still holds the band";
        Mouse(QEvent::MouseMove, at + QPoint(40, 0));
        EXPECT_GT(m_band->GetFrequency(-1), moved) << "the band follows the pointer";
    } else {
        // Another window comes to the front and takes the mouse with it.
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        Settle();
        ASSERT_FALSE(m_graph->hasFocus());
        EXPECT_FALSE(Dragging());
        Mouse(QEvent::MouseMove, at + QPoint(40, 0));
        EXPECT_EQ(m_band->GetFrequency(-1), moved) << "the band stays where it was let go";
    }
    Mouse(QEvent::MouseButtonRelease, at + QPoint(40, 0));
    EXPECT_FALSE(Dragging());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_TRUE(g_bRecordUndo) << "the undo gate opens with the drag's end";
    EXPECT_EQ(UndoSteps(), steps + 1);
    Undo();
    EXPECT_EQ(m_band->GetFrequency(-1), start) << "one Undo takes the whole drag back";
}

INSTANTIATE_TEST_SUITE_P(Graphs, GraphBandDrag,
                         ::testing::Values(DragCase{Editor::Equaliser, Meanwhile::KeyboardMovesOn},
                                           DragCase{Editor::Equaliser, Meanwhile::AnotherWindowActive},
                                           DragCase{Editor::Crossover, Meanwhile::KeyboardMovesOn},
                                           DragCase{Editor::Crossover, Meanwhile::AnotherWindowActive}),
                         CaseName);

TEST_P(GraphHover, TheHoverTakesTheBandUnderThePointerWhereItIsNow)
{
    ASSERT_NO_FATAL_FAILURE(Open(GetParam()));
    m_graph->GetPlot()->SetSelectionMode(FALSE); // nothing selected
    Settle(); // and shown so: an edge's marker has its own place when it is not selected
    ASSERT_EQ(SelectedPoints(), 0);
    const QPoint onTheBand = m_graph->mapToGlobal(BandAt());
    CFlowView* diagram = Flow();
    ASSERT_NE(diagram, nullptr);
    const QPoint outside = diagram->viewport()->mapToGlobal(diagram->viewport()->rect().center());
    ASSERT_FALSE(m_graph->rect().contains(m_graph->mapFromGlobal(outside)));

    // Over the band and on out of the graph before the time is up: nothing is under the pointer.
    PointerTo(onTheBand);
    ASSERT_TRUE(m_graph->IsHoverTimerRunning()) << "the pointer's move reached the graph";
    PointerTo(outside);
    m_graph->FireHoverTimer();
    EXPECT_EQ(SelectedPoints(), 0) << "a band the pointer only crossed is not selected";

    // Resting on the band: it is.
    PointerTo(onTheBand);
    m_graph->FireHoverTimer();
    EXPECT_EQ(SelectedPoints(), 1);
}

INSTANTIATE_TEST_SUITE_P(Graphs, GraphHover, ::testing::Values(Editor::Equaliser, Editor::Crossover),
                         [](const ::testing::TestParamInfo<Editor>& info) { return EditorName(info.param); });

TEST_P(PointBarHint, TheHintReadsAsThePagesLabels)
{
    ASSERT_NO_FATAL_FAILURE(Open(Editor::Equaliser));
    auto* page = FindPage<CEQTabView>();
    CEQPointBar* bar = page->GetPointBar();
    const int bands = page->GetEQMan()->GetPointCount();
    ASSERT_EQ(page->GetEQMan()->GetPointAt(1)->GetType(-1), EQ_THROUGH);
    // Pressed on the icon of a band not in use, the bar offers it with its hint beside the icons.
    const QPoint icon(CEQPointBar::kFirstIconX + 15 + 7, bar->IconRow() + 5);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(icon), QPointF(bar->mapToGlobal(icon)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    const QImage picture = bar->grab().toImage();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(icon), QPointF(bar->mapToGlobal(icon)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);

    // The hint's white, light ink right of the icons inside its one-pixel frame, is as wide as the
    // English words it holds.
    const int from = CEQPointBar::kFirstIconX + 15 * bands + 4;
    int left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = from; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) > 160) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "the hint is shown";
    const QRect box(CEQPointBar::kFirstIconX + 15 * bands + 8, bar->IconRow(), 200, 16);
    const QRect english = QFontMetrics(GetSharedUIFont())
                              .boundingRect(box, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                                            QStringLiteral(" Drag and drop to the window below. "));
    EXPECT_EQ(right - left + 1 + 2, english.width());
}

INSTANTIATE_TEST_SUITE_P(Screens, PointBarHint, ::testing::ValuesIn(kEnglishLaptopJapaneseDesk), ScreenSettingName);
