// The flow view fills the client area, the unit bar holds the unit tree and the unit list, and
// they follow the document through the main window's commands.
#include "RunningAppFixture.h"
#include "CConfigSheet.h"
#include "CCmdUI.h"
#include "CDeviceTreeView.h"
#include "CFlowView.h"
#include "CFlowWnd.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraSubFrame.h"
#include "CUnitView.h"
#include "CommandIds.h"

#include <QApplication>
#include <QTimer>
#include <QDockWidget>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

class LayoutViewsInFrameTest : public RunningAppTest
{
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        m_flow = qobject_cast<CFlowView*>(m_frame->SubFrame()->GetSplitter()->GetPane(0));
        m_tree = m_frame->UnitBar()->findChild<CDeviceTreeView*>();
        m_list = m_frame->UnitBar()->findChild<CUnitView*>();
    }

    int TreeUnits() const { return m_tree->GetRootItem() ? m_tree->GetRootItem()->childCount() : -1; }

    CFlowView* m_flow = nullptr;
    // The default unit, without the configuration sheet.
    void CreateDefaultUnit()
    {
        m_app->Document()->CreateUnit(1, TRUE);
        m_frame->OnIdleUpdateCmdUI();
    }

    CDeviceTreeView* m_tree = nullptr;
    CUnitView* m_list = nullptr;
};

} // namespace

TEST_F(LayoutViewsInFrameTest, ClickOnTheEmptyFlowViewCreatesTheUnitEverywhere)
{
    ASSERT_NE(m_flow, nullptr);
    ASSERT_NE(m_tree, nullptr);
    ASSERT_NE(m_list, nullptr);
    EXPECT_EQ(m_flow->GetElement(0), nullptr);
    // The click opens the configuration sheet: every slot Blank, no crossover.
    QTimer::singleShot(0, [] {
        if (auto* sheet = qobject_cast<CConfigSheet*>(QApplication::activeModalWidget())) {
            sheet->Next();
            sheet->Finish();
        }
    });
    const QPoint at(50, 50);
    QMouseEvent press(QEvent::MouseButtonPress, at, m_flow->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(m_flow->viewport(), &press);
    ASSERT_TRUE(m_app->Document()->HasUnit());
    EXPECT_NE(m_flow->GetSelectedElement(), nullptr);
    EXPECT_EQ(TreeUnits(), 1);
    EXPECT_NE(m_list->GetElement(0), nullptr);
}

TEST_F(LayoutViewsInFrameTest, FileNewAndDeleteLeaveNoUnitInTheTree)
{
    CreateDefaultUnit();
    ASSERT_EQ(TreeUnits(), 1);
    m_app->Document()->SetModifiedFlag(FALSE);
    m_frame->OnCommand(ID_FILE_NEW);
    EXPECT_EQ(TreeUnits(), 0) << "File > New";
    EXPECT_EQ(m_flow->GetElement(0), nullptr);
    EXPECT_EQ(m_list->GetElement(0), nullptr);

    CreateDefaultUnit();
    ASSERT_EQ(TreeUnits(), 1);
    // What "Delete this Unit" does once the user has said OK.
    m_app->Document()->DeleteUnit();
    EXPECT_FALSE(m_app->Document()->HasUnit());
    EXPECT_EQ(TreeUnits(), 0) << "Delete this Unit";
    EXPECT_EQ(m_flow->GetElement(0), nullptr);
}

TEST_F(LayoutViewsInFrameTest, FlowViewAnswersTheEditCommandsFirst)
{
    CreateDefaultUnit();
    CCmdUI undo(ID_EDIT_UNDO);
    m_frame->GetCommandState(undo);
    EXPECT_TRUE(undo.IsHandled());
    EXPECT_FALSE(undo.IsEnabled()) << "nothing to undo yet";
}

TEST_F(LayoutViewsInFrameTest, MonitoringNeedsAUnitOnTheLink)
{
    CCmdUI without(ID_UNIT_MONITOR1);
    m_frame->GetCommandState(without);
    EXPECT_FALSE(without.IsEnabled());
    EXPECT_EQ(without.GetCheck(), 0);
    CreateDefaultUnit();
    CCmdUI offline(ID_UNIT_MONITOR1);
    m_frame->GetCommandState(offline);
    EXPECT_FALSE(offline.IsEnabled()) << "no unit answers on a closed link";
}
