#include "EditorFrameFixture.h"
#include "BlockViews.h"
#include "CBlockManagerFactory.h"
#include "CDelayView.h"
#include "CDev0853.h"
#include "CCmdUI.h"
#include "CEchoView.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CMiraTabViewContainer.h"
#include "CMod2chView.h"
#include "CNotifyDragSpin.h"
#include "CShortDelayView.h"
#include "CTabViewBar.h"
#include "CUndoHistory.h"
#include "CommandIds.h"
#include "ElementType.h"
#include "UndoGates.h"

#include <QApplication>
#include <QMouseEvent>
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

// Clicked in the flow view, a card with an editor opens it; a card without one (a blank slot,
// an output card) leaves no other card's editor up, naming other channels.
TEST_F(EditorPagesInFrameTest, ACardWithoutAnEditorLeavesNoOtherCardsEditorUp)
{
    const int codes[9] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    m_unit->ResetManagers(-1);
    m_unit->SetSlotModules(codes);
    m_unit->InitParameterLayout();
    auto* flow = qobject_cast<CFlowView*>(m_frame->SubFrame()->GetSplitter()->GetPane(0));
    ASSERT_NE(flow, nullptr);
    auto* element = dynamic_cast<CFlow0853*>(flow->GetElement(0));
    ASSERT_NE(element, nullptr);
    QTabWidget* tabs = m_frame->GetContentsBar()->GetContainer();
    const struct
    {
        const char* what;
        int slot;
        bool cardEditor;
    } clicks[] = {
        {"the Q-140 in slot 1", 0, true},  {"the blank slot 2", 1, false}, {"the Q-140 again", 0, true},
        {"the output card of slot 7", 6, false}, {"the blank slot 6", 5, false},
    };
    for (const auto& click : clicks) {
        const RECT card = element->GetSlotRect(click.slot);
        // Clear of the input names that run under the input cards' left edge.
        const QPoint at((card.left + card.right) / 2, (card.top + card.bottom) / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, flow->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(flow->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, flow->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(flow->viewport(), &release);
        auto* editor = tabs->count() > 0 ? dynamic_cast<CMod2chTabView*>(tabs->widget(0)) : nullptr;
        EXPECT_EQ(editor != nullptr, click.cardEditor) << click.what;
        if (!click.cardEditor)
            EXPECT_EQ(tabs->count(), 0) << click.what;
    }
    // Nothing selected that a block command could act on.
    CCmdUI copy(ID_EDIT_COPY);
    m_frame->GetCommandState(copy);
    EXPECT_FALSE(copy.IsEnabled());
}
