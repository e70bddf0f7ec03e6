// The compressor's one-channel editor in the program's own window, opened from the flow
// diagram: what its graph shows of a linked pair and of a held handle, and a handle drag that
// the line or the editors' bar being put away interrupts.
#include "EditorLineFixture.h"
#include "CCGView2.h"
#include "CCommErrorDlg.h"
#include "CCompMan.h"
#include "CDynChannel.h"
#include "CDynGraphWnd.h"
#include "CValueEntryDlg.h"
#include "CommandIds.h"
#include "ElementType.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DynamicsGraphInFrameTest : public EditorLineTest
{
protected:
    // The one-channel editor of the input's Comp/Leveler block, from a click on the block.
    CCGTabView2* OpenEditor(int input)
    {
        ClickBlock(input, ET_INPUT_COMP);
        Settle();
        return FindPage<CCGTabView2>();
    }

    // What the screen shows of the graph (the window's picture, as last painted).
    static QImage OnScreen(CDynGraphWnd* graph)
    {
        Settle();
        const QImage window = graph->screen()->grabWindow(graph->window()->winId()).toImage();
        return window.copy(QRect(graph->mapTo(graph->window(), QPoint(0, 0)), graph->size()));
    }

    // The threshold typed into the editor's value dialog.
    static void TypeThreshold(CCGView2* page, const QString& text)
    {
        page->ColumnAt(0).value[CDynFormView::Threshold]->click();
        ASSERT_NE(page->OpenDialog(), nullptr);
        page->OpenDialog()->GetEdit()->setText(text);
        page->OpenDialog()->accept();
    }
};

} // namespace

// With inputs 3 and 4 linked and input 3 current, the threshold is marked across both IN bars
// at the height of the knee the curve shows.
TEST_F(DynamicsGraphInFrameTest, ALinkedPairsThresholdIsMarkedAtTheKneeOfTheCurveShown)
{
    CCGTabView2* page = OpenEditor(2);
    ASSERT_NE(page, nullptr);
    TypeThreshold(page, QStringLiteral("-17")); // off the grid lines
    Flow()->OnCmdMsg(ID_STEREO_LINK_ENABLE);
    Settle();
    page = FindPage<CCGTabView2>();
    ASSERT_NE(page, nullptr);
    auto* comp = page->GetManagerAs<CCompMan>();
    ASSERT_TRUE(comp->IsLinked(2));
    ASSERT_EQ(comp->GetCurrentChannel(), 2);
    ASSERT_EQ(comp->GetThreshold(3, -1), -17) << "the partner follows";
    TypeThreshold(page, QStringLiteral("-13")); // and after an edit
    CDynGraphWnd* graph = page->Graph();
    const TransferPlot& plot = graph->Plot();
    const QImage picture = OnScreen(graph);
    const int right = plot.Plot().right;
    const int y = plot.Py(-13);
    for (const int bar : {right + 30, right + 43})
        EXPECT_EQ(picture.pixelColor(bar + 4, y), QColor(Qt::white)) << "the line across the IN bar at " << bar;
    EXPECT_EQ(picture.pixelColor(right + 30 - 8, y), QColor(Qt::white)) << "the triangle beside the bars";
    EXPECT_NE(picture.pixelColor(right + 30 + 4, plot.Py(-17)), QColor(Qt::white)) << "no line at the threshold before";
    EXPECT_NE(picture.pixelColor(right + 30 + 4, 0), QColor(Qt::white)) << "no line at the window's top";
}

// A press on a handle shows the dotted lines of a held handle at once, also when the graph has
// the keyboard already.
TEST_F(DynamicsGraphInFrameTest, APressedHandleShowsItIsHeldAtOnce)
{
    CCGTabView2* page = OpenEditor(0);
    ASSERT_NE(page, nullptr);
    TypeThreshold(page, QStringLiteral("-17"));
    CDynGraphWnd* graph = page->Graph();
    const TransferPlot& plot = graph->Plot();
    // A first click beside the plot gives the graph the keyboard.
    QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_TRUE(graph->hasFocus());
    const QColor inverted(0, 0, 15); // the plot's background, inverted
    const auto dots = [&] {
        const QImage picture = OnScreen(graph);
        const PixelPoint knee = graph->Channel()->Knee();
        int count = 0;
        for (int y = knee.y + 6; y < plot.Plot().bottom; ++y)
            count += picture.pixelColor(knee.x, y) == inverted ? 1 : 0;
        return count;
    };
    ASSERT_EQ(dots(), 0);
    const PixelPoint knee = graph->Channel()->Knee();
    QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(knee.x, knee.y));
    EXPECT_GT(dots(), 10) << "the knee's upright, dotted, from the press on";
    QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(knee.x, knee.y));
    EXPECT_EQ(dots(), 0);
}

namespace {

// What ends the knee's drag after its first step.
enum class KneeDragEnd { FailedLine, FailedLineNoFocus, EditorHidden };

class KneeDragInterrupted : public DynamicsGraphInFrameTest, public ::testing::WithParamInterface<KneeDragEnd>
{
};

} // namespace

// The knee dragged, and the drag ended otherwise than by the button: the unit stops answering
// while the first step is written (the question about the line takes the focus and the release),
// or the editors' bar is put away with the knee held while another window keeps the focus. The
// threshold typed next is undone by itself.
TEST_P(KneeDragInterrupted, TheNextTypedValueIsUndoneByItself)
{
    const KneeDragEnd how = GetParam();
    const bool lineFails = how == KneeDragEnd::FailedLine || how == KneeDragEnd::FailedLineNoFocus;
    if (lineFails)
        GoOnLine(2);
    CCGTabView2* page = OpenEditor(0);
    ASSERT_NE(page, nullptr);
    auto* comp = page->GetManagerAs<CCompMan>();
    CDynGraphWnd* graph = page->Graph();
    const TransferPlot& plot = graph->Plot();
    QWidget elsewhere;
    // A desktop whose clicks leave the active window as it was: the graph never gets the focus,
    // so only the window over it can end the drag.
    if (how == KneeDragEnd::EditorHidden || how == KneeDragEnd::FailedLineNoFocus) {
        elsewhere.show();
        elsewhere.activateWindow();
        Settle();
        ASSERT_EQ(QApplication::activeWindow(), &elsewhere);
    }
    const PixelPoint knee = graph->Channel()->Knee();
    QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(knee.x, knee.y));
    ASSERT_TRUE(graph->IsDragging());
    bool asked = false;
    if (lineFails) {
        DropAnswers(3);
        WhenModal<CCommErrorDlg>([&asked](CCommErrorDlg& question) {
            asked = true;
            question.reject();
        });
    }
    QTest::mouseMove(graph, QPoint(plot.Px(-10.4), plot.Py(-30)));
    ASSERT_EQ(comp->GetThreshold(0, -1), -10);
    if (lineFails) {
        ASSERT_TRUE(asked);
    } else {
        Command(ID_VIEW_CONTENTS);
        ASSERT_FALSE(graph->isVisible());
        Command(ID_VIEW_CONTENTS);
        Settle();
    }
    EXPECT_FALSE(graph->IsDragging());

    TypeThreshold(page, QStringLiteral("-5"));
    ASSERT_EQ(comp->GetThreshold(0, -1), -5);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(comp->GetThreshold(0, -1), -10) << "the typed threshold, and only that, is undone";
}

std::string KneeDragEndName(const ::testing::TestParamInfo<KneeDragEnd>& info)
{
    const char* names[] = {"FailedLine", "FailedLineNoFocus", "EditorHidden"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, KneeDragInterrupted,
                         ::testing::Values(KneeDragEnd::FailedLine, KneeDragEnd::FailedLineNoFocus, KneeDragEnd::EditorHidden),
                         KneeDragEndName);
