// The crossover editor in the program's own frame, opened as the flow view opens it: through the
// unit, for any output of the group; the driver alignment is its second page.
#include "EditorFrameFixture.h"
#include "CBlockManagerFactory.h"
#include "CDev0853.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraTabViewContainer.h"
#include "CShortDelayView.h"
#include "CTabViewBar.h"
#include "CUndoHistory.h"
#include "CXoverCurveSet.h"
#include "CXoverFilterPoint.h"
#include "CXoverGraphPlot.h"
#include "CXoverGraphCtrl.h"
#include "CXoverMan.h"
#include "CXoverTabView.h"
#include "CommandIds.h"
#include "ElementType.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

class XoverInFrameTest : public EditorFrameTest
{
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        const int sizes[8] = {-1, -1, 2, 0, -1, -1, -1, -1};
        const int none[8] = {};
        const int slopes[8] = {0, 0, 1, 1, 0, 0, 0, 0};
        m_unit->ApplyXoverCombination(sizes, slopes, slopes, none, none, nullptr);
    }
};

} // namespace

TEST_F(XoverInFrameTest, AMemberOutputOpensItsGroupsEditorBesideTheDriverAlignment)
{
    // The flow view names the group by its head whichever output of it was clicked.
    auto* view = Open<CXoverTabView>(3, ET_XOVER_FIRST + 2);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetXoverMan(), nullptr);
    EXPECT_EQ(view->GetXoverMan()->GetHeadOutput(), 2);
    EXPECT_EQ(m_frame->GetContentsBar()->GetContainer()->count(), 2);
    EXPECT_NE(Open<CShortDelayTabView>(3, ET_XOVER_FIRST + 2, 1), nullptr);

    // A key on the graph edits the store; the document's undo puts it back and the editor shows it.
    view = Open<CXoverTabView>(2, ET_XOVER_FIRST + 2);
    ASSERT_NE(view, nullptr);
    auto* edge = dynamic_cast<CXoverFilterPoint*>(view->GetXoverMan()->GetWay(0)->GetLowPassPoint(-1));
    ASSERT_NE(edge, nullptr);
    view->GetPlot()->SelectPoint(edge);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(view->GetGraph(), &right);
    EXPECT_DOUBLE_EQ(edge->GetFrequency(-1), 2910.0);
    m_doc->GetUndoHistory()->Replay(m_doc->GetRedoHistory());
    view = Open<CXoverTabView>(2, ET_XOVER_FIRST + 2);
    ASSERT_NE(view, nullptr);
    auto* restored = view->GetXoverMan()->GetWay(0)->GetLowPassPoint(-1);
    EXPECT_DOUBLE_EQ(restored->GetFrequency(-1), 2900.0);
}
