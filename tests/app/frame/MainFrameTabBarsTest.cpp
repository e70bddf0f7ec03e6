// The main frame hands the unit its editor bars through the installed sub-frame.
#include "RunningAppFixture.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraSubFrame.h"
#include "CTabViewBar.h"
#include "UserMessages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using MainFrameTabBarsTest = RunningAppTest;

} // namespace

TEST_F(MainFrameTabBarsTest, UnitFindsTheBarsOfTheMainFrame)
{
    ASSERT_NE(GetEditorFrame(), nullptr);
    EXPECT_EQ(GetEditorFrame(), m_frame->SubFrame());
    EXPECT_EQ(GetEditorFrame()->GetContentsBar(), m_frame->GetContentsBar());
    EXPECT_EQ(GetEditorFrame()->GetResponseBar(), m_frame->GetResponseBar());
    // SendMessage answers with an integer, so each bar's pointer is compared as std::intptr_t: the
    // messages must return the very bars the frame holds.
    EXPECT_EQ(m_frame->SendMessage(UM_GETCONTENTSBAR, 0, 0), reinterpret_cast<std::intptr_t>(m_frame->GetContentsBar()));
    EXPECT_EQ(m_frame->SendMessage(UM_GETRESPONSEBAR, 0, 0), reinterpret_cast<std::intptr_t>(m_frame->GetResponseBar()));
}

TEST_F(MainFrameTabBarsTest, ResponseBarShownOrHiddenByTheUnitUpdatesTheFlag)
{
    m_frame->show();
    // Show and Hide are called on the bar itself, not through the View command, yet the
    // application's m_responseBarShown must still follow each change.
    m_frame->GetResponseBar()->Show();
    EXPECT_TRUE(m_app->m_responseBarShown);
    m_frame->GetResponseBar()->Hide();
    EXPECT_FALSE(m_app->m_responseBarShown);
}

TEST_F(MainFrameTabBarsTest, ClosingTheFrameUninstallsTheEditorFrame)
{
    // ExitInstance runs first, then the application is destroyed; only after both must
    // GetEditorFrame return null.
    m_app->ExitInstance();
    m_app.reset();
    EXPECT_EQ(GetEditorFrame(), nullptr) << "no unit may reach the bars of a closed frame";
}
