// Front-panel changes taken over while the user works in the main window.
#include "../RunningAppFixture.h"
#include "FakeClock.h"
#include "OnlineTestSupport.h"
#include "CMainFrame.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "UserMessages.h"

#include <QApplication>

#include <gtest/gtest.h>

TEST_F(RunningAppTest, AfterFrontPanelChangesTheKeyboardIsBackInTheViewTheUserWorkedIn)
{
    FakeClock clock(100000);
    clock.SetAutoAdvance(1); // the wait window's half second passes on the test clock
    ASSERT_NE(MakeTestUnit(*m_doc, 5000), nullptr);
    m_frame->show();
    QApplication::setActiveWindow(m_frame);
    // The user was working in the diagram when the unit reported its changes.
    QWidget* flow = m_frame->SubFrame()->GetSplitter()->GetPane(0);
    flow->setFocus(Qt::MouseFocusReason); // a click
    ASSERT_TRUE(flow->hasFocus());

    const BYTE nothingChanged[] = {0xFF};
    m_frame->SendMessage(UM_REMOTECHANGES, reinterpret_cast<quintptr>(nothingChanged), 0);
    EXPECT_TRUE(m_frame->isEnabled());
    // The wait window has gone; the main window is the active one again.
    QApplication::setActiveWindow(m_frame);
    EXPECT_EQ(QApplication::focusWidget(), flow);
}
