// Paging through the flow diagram with its scroll bar in the program's own window, in English and
// in Japanese, on a laptop's and a desk's screen.
#include "RunningAppFixture.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "ScrollBarParts.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FlowPaging : public RunningOnScreenTest
{
protected:
    void SetUp() override
    {
        RunningOnScreenTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(m_doc->CreateUnit(1, TRUE), nullptr);
        QApplication::processEvents();
    }

    // A click on the scroll bar's track beside its handle, after it (below) or before it (above).
    static void ClickTrack(QScrollBar* bar, bool after)
    {
        const QRect track = ScrollBarPart(bar, after ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage);
        ASSERT_FALSE(track.isEmpty());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, track.center());
    }
};

// A pane lower than the diagram pages by a tenth of the diagram, not by its own height.
TEST_P(FlowPaging, TheScrollBarPagesByATenthOfTheDiagram)
{
    CMiraSplitterWnd* splitter = m_frame->SubFrame()->GetSplitter();
    ASSERT_TRUE(splitter->SplitRowAt(200)) << "a top pane lower than the diagram";
    QApplication::processEvents();
    auto* top = qobject_cast<CFlowView*>(splitter->GetPane(0));
    ASSERT_NE(top, nullptr);
    // The splitter's bar beside the pane, which scrolls it.
    QScrollBar* bar = splitter->GetVerticalBar(0);
    ASSERT_NE(bar, nullptr);
    const int page = CFlow0853::kHeight / 10;
    ASSERT_GT(bar->maximum(), 2 * page) << "the pane shows part of the diagram";
    EXPECT_GT(bar->pageStep(), page) << "the handle shows the part the pane shows";
    ClickTrack(bar, true);
    EXPECT_EQ(top->verticalScrollBar()->value(), page);
    ClickTrack(bar, true);
    EXPECT_EQ(top->verticalScrollBar()->value(), 2 * page);
    ClickTrack(bar, false);
    EXPECT_EQ(top->verticalScrollBar()->value(), page);
    EXPECT_EQ(bar->value(), page);
}

INSTANTIATE_TEST_SUITE_P(Screens, FlowPaging, ::testing::ValuesIn(kEveryScreen), ScreenSettingName);

} // namespace
