#include "../RunningAppFixture.h"
#include "CFlowView.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"

#include <QApplication>
#include <QDockWidget>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The flow view's splitter in the running program, split and joined as a user does it: the
// split box above the vertical scroll bar, the bar between the panes.
class FlowSplitterTest : public RunningAppTest
{
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        m_frame->show();
        QApplication::setActiveWindow(m_frame);
        QApplication::processEvents();
        m_splitter = m_frame->SubFrame()->GetSplitter();
        ASSERT_NE(m_splitter, nullptr);
        ASSERT_GT(m_splitter->height(), 200);
    }

    // Drags the split box to y (in the splitter) and lets go there.
    void DragSplitBoxTo(int y)
    {
        QWidget* box = m_splitter->GetSplitBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        const QPoint start = box->rect().center();
        const QPoint end = box->mapFrom(m_splitter, QPoint(m_splitter->width() / 2, y));
        QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(box, end);
        QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, end);
    }

    CMiraSplitterWnd* m_splitter = nullptr;
};

TEST_F(FlowSplitterTest, TheSplitBoxSplitsWhereItIsLetGo)
{
    ASSERT_EQ(m_splitter->GetRowCount(), 1);
    DragSplitBoxTo(120);
    ASSERT_EQ(m_splitter->GetRowCount(), 2);
    EXPECT_NEAR(m_splitter->sizes().value(0), 120, 3);
    auto* top = qobject_cast<CFlowView*>(m_splitter->GetPane(0));
    auto* lower = qobject_cast<CFlowView*>(m_splitter->GetPane(1));
    ASSERT_NE(top, nullptr);
    ASSERT_NE(lower, nullptr) << "the new pane is a flow view of the document";
    EXPECT_TRUE(top->IsActivePane());
    EXPECT_FALSE(lower->IsActivePane()) << "the new pane draws itself as an inactive one";
    EXPECT_EQ(m_splitter->GetSplitBox(), nullptr) << "two panes are all there can be";
}

TEST_F(FlowSplitterTest, ADoubleClickOnTheSplitBoxSplitsInTheMiddle)
{
    QWidget* box = m_splitter->GetSplitBox();
    ASSERT_NE(box, nullptr);
    QTest::mouseDClick(box, Qt::LeftButton);
    ASSERT_EQ(m_splitter->GetRowCount(), 2);
    EXPECT_NEAR(m_splitter->sizes().value(0), m_splitter->height() / 2, 4);
}

TEST_F(FlowSplitterTest, ASplitLeavingAPaneTooSmallIsNotMade)
{
    DragSplitBoxTo(3);
    EXPECT_EQ(m_splitter->GetRowCount(), 1);
    DragSplitBoxTo(m_splitter->height() - 2);
    EXPECT_EQ(m_splitter->GetRowCount(), 1);
}

TEST_F(FlowSplitterTest, TheBarBetweenThePanesJoinsThemAgain)
{
    m_doc->CreateUnit(1, TRUE);
    // A window lower than the diagram, without the bars.
    m_frame->GetContentsBar()->hide();
    for (QDockWidget* bar : m_frame->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
        bar->hide();
    m_frame->setWindowState(Qt::WindowNoState);
    m_frame->setGeometry(0, 0, 900, 360);
    QApplication::processEvents();
    auto* top = qobject_cast<CFlowView*>(m_splitter->GetPane(0));
    ASSERT_NE(top, nullptr);
    ASSERT_GT(m_splitter->height(), 200);
    ASSERT_GT(top->verticalScrollBar()->maximum(), 20) << "the diagram is taller than the window";
    // Double-clicked, the row that is not active goes.
    ASSERT_TRUE(m_splitter->SplitRowAt(150));
    m_splitter->GetPane(1)->setFocus();
    ASSERT_EQ(m_splitter->GetActivePane(), m_splitter->GetPane(1));
    static_cast<CFlowView*>(m_splitter->GetPane(1))->verticalScrollBar()->setValue(10);
    const int scrolled = static_cast<CFlowView*>(m_splitter->GetPane(1))->verticalScrollBar()->value();
    QTest::mouseDClick(m_splitter->handle(1), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(m_splitter->GetRowCount(), 1);
    EXPECT_EQ(m_splitter->GetPane(0), top) << "the window's own pane stays";
    EXPECT_EQ(top->verticalScrollBar()->value(), scrolled) << "and shows what the active lower pane showed";
    EXPECT_TRUE(top->IsActivePane());
    ASSERT_NE(m_splitter->GetSplitBox(), nullptr);
    EXPECT_TRUE(m_splitter->GetSplitBox()->isVisible());

    // Dragged onto the top edge, the bar takes the top pane away.
    ASSERT_TRUE(m_splitter->SplitRowAt(150));
    QSplitterHandle* bar = m_splitter->handle(1);
    const QPoint topEdge = bar->mapFrom(m_splitter, QPoint(bar->width() / 2, 0));
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, bar->rect().center());
    QTest::mouseMove(bar, topEdge);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, topEdge);
    QApplication::processEvents();
    EXPECT_EQ(m_splitter->GetRowCount(), 1);
    EXPECT_TRUE(top->IsActivePane());
}

} // namespace
