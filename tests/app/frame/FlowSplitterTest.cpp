#include "../RunningAppFixture.h"
#include "CDev0853.h"
#include "CFlowView.h"
#include "CFlowWnd.h"
#include "CMainMenu.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CQtClipboard.h"
#include "ElementType.h"
#include "Layout0853.h"
#include "ScrollBarParts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The flow view's splitter in the running program, split and joined as a user does it: the
// split box above the vertical scroll bar, the bar between the panes; and its scroll bars, one
// under the panes for both and one beside each pane, always there.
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

    // The diagram in a window of the size given, without the bars around it.
    void ShowDiagramAlone(QSize window)
    {
        ASSERT_NE(m_doc->CreateUnit(1, TRUE), nullptr);
        for (QDockWidget* bar : m_frame->findChildren<QDockWidget*>())
            bar->hide();
        m_frame->setWindowState(Qt::WindowNoState);
        m_frame->setGeometry(QRect(QPoint(0, 0), window));
        QApplication::processEvents();
    }

    // The scroll bars of an orientation the user sees in the splitter, top or left first, and
    // where each stands in it.
    std::vector<std::pair<QScrollBar*, QRect>> BarsShown(Qt::Orientation orientation) const
    {
        std::vector<std::pair<QScrollBar*, QRect>> shown;
        for (QScrollBar* bar : m_splitter->findChildren<QScrollBar*>()) {
            if (bar->isVisible() && bar->orientation() == orientation)
                shown.emplace_back(bar, QRect(bar->mapTo(m_splitter, QPoint()), bar->size()));
        }
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.second.y() < b.second.y(); });
        return shown;
    }

    QRect PaneRect(int row) const
    {
        QWidget* pane = m_splitter->GetPane(row);
        return QRect(pane->mapTo(m_splitter, QPoint()), pane->size());
    }

    CFlowView* Pane(int row) const { return qobject_cast<CFlowView*>(m_splitter->GetPane(row)); }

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
    const int whole = m_splitter->GetPane(0)->height();
    QTest::mouseDClick(box, Qt::LeftButton);
    ASSERT_EQ(m_splitter->GetRowCount(), 2);
    EXPECT_NEAR(m_splitter->sizes().value(0), whole / 2, 4);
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
    m_splitter->SetActivePane(1);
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

// Split, the diagram has one horizontal bar, under both panes; it moves both sideways together,
// and a pane scrolled sideways by the wheel takes the other along.
TEST_F(FlowSplitterTest, OneHorizontalBarUnderThePanesMovesThemTogether)
{
    ShowDiagramAlone(QSize(560, 560));
    ASSERT_TRUE(m_splitter->SplitRowAt(150));
    QApplication::processEvents();
    ASSERT_NE(Pane(1), nullptr);
    ASSERT_LT(Pane(0)->viewport()->width(), Pane(0)->sizeHint().width()) << "the panes are narrower than the diagram";

    const auto shown = BarsShown(Qt::Horizontal);
    ASSERT_EQ(shown.size(), 1u) << "one bar for the column";
    const auto [bar, at] = shown.front();
    EXPECT_GE(at.top(), PaneRect(1).bottom()) << "under the lower pane";
    EXPECT_EQ(at.left(), PaneRect(1).left());
    EXPECT_EQ(at.width(), PaneRect(1).width()) << "as wide as the panes";

    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage).center());
    const int moved = Pane(0)->horizontalScrollBar()->value();
    EXPECT_GT(moved, 0);
    EXPECT_EQ(Pane(1)->horizontalScrollBar()->value(), moved) << "both panes show the same part";

    // A notch of the wheel sideways over the upper pane.
    QWidget* port = Pane(0)->viewport();
    const QPointF middle = port->rect().center();
    QWheelEvent notch(middle, port->mapToGlobal(middle), QPoint(), QPoint(120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(port, &notch);
    const int turned = Pane(0)->horizontalScrollBar()->value();
    ASSERT_NE(turned, moved);
    EXPECT_EQ(Pane(1)->horizontalScrollBar()->value(), turned);
    EXPECT_EQ(bar->value(), turned) << "the bar shows where both panes are";
}

// Every row has its vertical bar beside its pane, which scrolls that pane alone; the bars stay
// shown when there is nothing to scroll, greyed.
TEST_F(FlowSplitterTest, EachRowHasItsVerticalBarAndNoBarGoesWhenNotNeeded)
{
    ShowDiagramAlone(QSize(1300, 900));
    ASSERT_TRUE(m_splitter->SplitRowAt(150));
    QApplication::processEvents();
    ASSERT_GE(Pane(1)->viewport()->height(), Pane(1)->sizeHint().height()) << "the lower pane shows the whole diagram";

    const auto vertical = BarsShown(Qt::Vertical);
    ASSERT_EQ(vertical.size(), 2u) << "a bar per row";
    for (int row = 0; row < 2; ++row) {
        const QRect at = vertical[static_cast<std::size_t>(row)].second;
        EXPECT_GT(at.left(), PaneRect(row).right()) << "beside pane " << row;
        EXPECT_GE(at.top(), PaneRect(row).top()) << row;
        EXPECT_LE(at.bottom(), PaneRect(row).bottom()) << row;
    }
    QScrollBar* upper = vertical[0].first;
    QScrollBar* lower = vertical[1].first;
    EXPECT_TRUE(upper->isEnabled()) << "the upper pane is lower than the diagram";
    EXPECT_FALSE(lower->isEnabled()) << "nothing to scroll: greyed";
    const auto horizontal = BarsShown(Qt::Horizontal);
    ASSERT_EQ(horizontal.size(), 1u) << "shown though the diagram is narrower than the window";
    EXPECT_FALSE(horizontal.front().first->isEnabled());

    QTest::mouseClick(upper, Qt::LeftButton, Qt::NoModifier, ScrollBarPart(upper, QStyle::SC_ScrollBarAddPage).center());
    EXPECT_GT(Pane(0)->verticalScrollBar()->value(), 0);
    EXPECT_EQ(Pane(1)->verticalScrollBar()->value(), 0) << "the lower pane stays";

    // Joined again, the one pane has one bar.
    ASSERT_TRUE(m_splitter->DeleteRow(1));
    QApplication::processEvents();
    EXPECT_EQ(BarsShown(Qt::Vertical).size(), 1u);
    EXPECT_EQ(BarsShown(Qt::Horizontal).size(), 1u);
}

} // namespace

// Only a click activates a pane of the split diagram. A block restored by Undo and a block
// dropped on the other pane give that pane the keyboard alone: the pane clicked last keeps the
// selection's highlight and the diagram's commands, and the keyboard goes back to it when the
// window takes it back (after a memory command).
TEST_F(FlowSplitterTest, OnlyAClickActivatesAPaneUndoAndADropMoveTheKeyboardAlone)
{
    CDev0853* unit = m_doc->CreateUnit(1, TRUE);
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(m_splitter->SplitRow());
    auto* upper = qobject_cast<CFlowView*>(m_splitter->GetPane(0));
    auto* lower = qobject_cast<CFlowView*>(m_splitter->GetPane(1));
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    const QPoint trim2(125, 24 + 25 + 5), trim3(125, 24 + 75 + 5);
    QTest::mouseClick(lower->viewport(), Qt::LeftButton, Qt::NoModifier, trim3);
    ASSERT_TRUE(lower->IsActivePane()) << "a click activates the pane";
    QTest::mouseClick(upper->viewport(), Qt::LeftButton, Qt::NoModifier, trim2);
    ASSERT_TRUE(upper->IsActivePane());
    ASSERT_FALSE(lower->IsActivePane());
    const auto keptByTheUpperPane = [&](const char* after) {
        EXPECT_TRUE(upper->IsActivePane()) << after;
        EXPECT_FALSE(lower->IsActivePane()) << after;
        EXPECT_TRUE(upper->OnCmdMsg(ID_EDIT_COPY)) << after << ": the commands stay with the upper pane";
        EXPECT_FALSE(lower->OnCmdMsg(ID_EDIT_COPY)) << after;
        lower->setFocus();
        m_frame->RefreshMemoryBar();
        EXPECT_EQ(QApplication::focusWidget(), upper) << after << ": the window's active view is the upper pane";
    };

    // Undo restores trim 3 in both panes, each taking the keyboard in turn: the lower keeps it.
    CDataMan& store = unit->GetDataMan();
    unit->RecordUndo(nullptr, 2, ET_TRIM, Layout0853::Trim(2), 0, TRUE);
    store.SetParam(Layout0853::Trim(2), store.MemoryRecord(0, Layout0853::Trim(2)).value ^ 0x100u, PRF_SEND, FALSE);
    upper->setFocus();
    m_frame->OnIdleUpdateCmdUI();
    m_frame->Menu().Action(ID_EDIT_UNDO)->trigger();
    EXPECT_TRUE(lower->hasFocus());
    keptByTheUpperPane("undo");

    // Trim 1's settings dropped on trim 3 in the lower pane.
    CQtClipboard clipboard;
    unit->CopyElement(0, ET_TRIM, nullptr, FALSE);
    ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
    QMimeData block;
    const QString format = CQtClipboard::MimeTypeFor(kElementDataFormat);
    block.setData(format, QGuiApplication::clipboard()->mimeData()->data(format));
    upper->setFocus();
    QDragEnterEvent enter(trim3, Qt::CopyAction, &block, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lower->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(trim3, Qt::CopyAction, &block, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lower->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(lower->hasFocus()) << "the drop takes the keyboard";
    keptByTheUpperPane("drop");
}
