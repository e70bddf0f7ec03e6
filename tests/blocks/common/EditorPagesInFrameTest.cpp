#include "EditorFrameFixture.h"
#include "BlockViews.h"
#include "CBlockManagerFactory.h"
#include "CDelayView.h"
#include "CDev0853.h"
#include "CEchoView.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraTabViewContainer.h"
#include "CMod2chView.h"
#include "CNotifyDragSpin.h"
#include "CShortDelayView.h"
#include "CTabViewBar.h"
#include "CUndoHistory.h"
#include "CommandIds.h"
#include "ElementType.h"
#include "UndoGates.h"

#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The delay, driver alignment, echo and module card editors in the program's own frame.
using EditorPagesInFrameTest = EditorFrameTest;

} // namespace

TEST_F(EditorPagesInFrameTest, ADelayDragIsUndoneThroughTheOpenEditor)
{
    auto* view = Open<CDelayTabView>(3, ET_DELAY);
    ASSERT_NE(view, nullptr);
    CNotifyDragSpin* spin = view->ColumnAt(3).spin;
    emit spin->deltaPos(+1);
    emit spin->deltaPos(+1);
    emit spin->released();
    EXPECT_EQ(view->ColumnAt(3).time->text(), QStringLiteral("2.000"));
    Undo();
    EXPECT_EQ(view->ColumnAt(3).time->text(), QStringLiteral("0.000")) << "the replay tells the open editor";
    EXPECT_TRUE(g_bRecordUndo);
}

TEST_F(EditorPagesInFrameTest, TheCrossoverOpensDriverAlignmentAsItsSecondPage)
{
    const int sizes[8] = {2, 0, -1, -1, -1, -1, -1, -1};
    const int none[8] = {};
    const int slopes[8] = {1, 1, 0, 0, 0, 0, 0, 0};
    m_unit->ApplyXoverCombination(sizes, slopes, slopes, none, none, nullptr);
    auto* view = Open<CShortDelayTabView>(0, ET_XOVER_FIRST, 1);
    ASSERT_NE(view, nullptr);
    view->ColumnAt(1).onOff->click();
    EXPECT_TRUE(view->ColumnAt(1).onOff->isChecked());
    Undo();
    // The replay opens the crossover's editor on this page again.
    view = Open<CShortDelayTabView>(0, ET_XOVER_FIRST, 1);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->ColumnAt(1).onOff->isChecked());
}

TEST_F(EditorPagesInFrameTest, TheEchoAndAModuleCardOpenTheirPages)
{
    EXPECT_NE(Open<CEchoTabView>(0, ET_ECHO), nullptr);
    const int codes[9] = {0, 1, 0, 0, 0, 0, 0, 0, 0};
    m_unit->ResetManagers(-1);
    m_unit->SetSlotModules(codes);
    m_unit->InitParameterLayout();
    auto* card = Open<CMod2chTabView>(1, ET_MODULE);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Slot(), 1) << "the card of the slot opened";
    EXPECT_EQ(card->InputOf(1), 3);
}
