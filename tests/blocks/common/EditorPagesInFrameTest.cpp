#include "AppFixture.h"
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

// The delay, driver alignment, echo and module card editors in the program's own frame, opened
// as the flow view opens them: through the unit.
class EditorPagesInFrameTest : public CleanProfileTest
{
protected:
    static void SetUpTestSuite() { RegisterBlockViews(); }

    void SetUp() override
    {
        CleanProfileTest::SetUp();
        m_app = std::make_unique<CMiraApp>();
        m_app->SetSplashEnabled(false);
        m_app->SetMessageSink([](const QString&) {});
        ASSERT_TRUE(m_app->InitInstance({}));
        m_frame = m_app->MainFrame();
        m_doc = m_app->Document();
        m_frame->OnCommand(ID_UNIT_CREATE);
        m_unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
        ASSERT_NE(m_unit, nullptr);
    }

    void TearDown() override
    {
        m_app->ExitInstance();
        m_app.reset();
        CleanProfileTest::TearDown();
    }

    template <class View>
    View* Open(int index, int type, int page = 0)
    {
        if (!m_unit->OpenElementEditor(index, type, page))
            return nullptr;
        QTabWidget* tabs = m_frame->GetContentsBar()->GetContainer();
        for (int i = 0; i < tabs->count(); ++i)
            if (auto* view = dynamic_cast<View*>(tabs->widget(i)))
                return view;
        return nullptr;
    }

    void Undo() { m_doc->GetUndoHistory()->Replay(m_doc->GetRedoHistory()); }

    std::unique_ptr<CBlockManagerFactory> m_factory = std::make_unique<CBlockManagerFactory>();
    std::unique_ptr<CMiraApp> m_app;
    CMainFrame* m_frame = nullptr;
    CMiraDoc* m_doc = nullptr;
    CDev0853* m_unit = nullptr;
};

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
