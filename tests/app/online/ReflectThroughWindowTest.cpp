// Front-panel changes taken over while the user works in the main window.
#include "../RunningAppFixture.h"
#include "FakeClock.h"
#include "OnlineTestSupport.h"
#include "UserMessages.h"

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

TEST_F(RunningAppTest, AfterFrontPanelChangesTheMainWindowHasTheKeyboardBack)
{
    FakeClock clock(100000);
    clock.SetAutoAdvance(1); // the wait window's half second passes on the test clock
    ASSERT_NE(MakeTestUnit(*m_doc, 5000), nullptr);
    m_frame->show();
    QApplication::setActiveWindow(m_frame);
    // The user was in a bar when the unit reported its changes.
    auto* somewhere = m_frame->findChild<QListWidget*>();
    ASSERT_NE(somewhere, nullptr);
    somewhere->setFocus();
    ASSERT_TRUE(somewhere->hasFocus());

    const BYTE nothingChanged[] = {0xFF};
    m_frame->SendMessage(UM_REMOTECHANGES, reinterpret_cast<quintptr>(nothingChanged), 0);
    EXPECT_TRUE(m_frame->isEnabled());
    // The wait window has gone; the main window is the active one again.
    QApplication::setActiveWindow(m_frame);
    EXPECT_EQ(QApplication::focusWidget(), m_frame);
}
