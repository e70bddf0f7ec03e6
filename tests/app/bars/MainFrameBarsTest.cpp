#include "../RunningAppFixture.h"
#include "CAboutDlg.h"
#include "CImageButton.h"
#include "CLevelMonitorBar.h"
#include "CLevelView.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMiraApp.h"
#include "CMiraSubFrame.h"
#include "CMuteAllView.h"
#include "CMuteAllViewBar.h"
#include "CTabViewBar.h"
#include "CommandIds.h"
#include "IMainWindowSink.h"
#include "UserMessages.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class MainFrameBarsTest : public RunningAppTest
{
protected:
    void SetUp() override
    {
        CleanProfileTest::SetUp();
        Start();
    }

    void TearDown() override
    {
        Stop();
        CleanProfileTest::TearDown();
    }

    void Start()
    {
        StartApp();
        QApplication::processEvents();
    }

    // As the user leaves the program: the window closes, then the application ends.
    void Stop()
    {
        if (m_frame)
            m_frame->close();
        ExitApp();
    }

    static QRect Global(QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

};

TEST_F(MainFrameBarsTest, MuteAllIsShownButNeverClaimsAState)
{
    auto* bar = qobject_cast<CMuteAllViewBar*>(m_frame->MuteAllBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    CImageButton* button = bar->View()->Button();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(button->toolTip().isEmpty());
    EXPECT_EQ(button->ImageCount(), 2);
    button->click(); // a disabled button ignores it
    EXPECT_FALSE(button->isChecked());
    EXPECT_GE(bar->View()->height(), 60) << "the picture shows whole";
}

TEST_F(MainFrameBarsTest, FloatingMuteAllBarKeepsItsHeight)
{
    auto* bar = qobject_cast<CMuteAllViewBar*>(m_frame->MuteAllBar());
    bar->setFloating(true);
    QApplication::processEvents();
    EXPECT_EQ(bar->View()->maximumHeight(), CMuteAllViewBar::kFloatingHeight);
    EXPECT_EQ(bar->View()->minimumWidth(), CMuteAllViewBar::kFloatingMinWidth);
    bar->setFloating(false);
    EXPECT_GT(bar->View()->maximumHeight(), CMuteAllViewBar::kFloatingHeight) << "docked it follows the bar";
}

TEST_F(MainFrameBarsTest, FloatingMemoryBarCoversNoOtherBar)
{
    m_frame->OnCommand(ID_MEMORY_FLOATING);
    QApplication::processEvents();
    QDockWidget* memory = m_frame->MemoryBar();
    ASSERT_TRUE(memory->isFloating());
    for (QDockWidget* other : {m_frame->UnitBar(), m_frame->MuteAllBar()})
        EXPECT_FALSE(Global(memory).intersects(Global(other))) << other->objectName().toStdString();
    EXPECT_GE(memory->height(), 200);

    // Docked and floated again, it returns where it floated.
    memory->move(memory->pos() + QPoint(40, 30));
    const QPoint moved = memory->pos();
    m_frame->OnCommand(ID_MEMORY_DOCKING);
    EXPECT_FALSE(memory->isFloating());
    m_frame->OnCommand(ID_MEMORY_FLOATING);
    EXPECT_EQ(memory->pos(), moved);
}

TEST_F(MainFrameBarsTest, ResponseViewOpensBesideTheContentsViewAtAUsableSize)
{
    CTabViewBar* response = m_frame->GetResponseBar();
    CTabViewBar* contents = m_frame->GetContentsBar();
    response->Show();
    QApplication::processEvents();
    EXPECT_GE(response->width(), m_frame->SubFrame()->width() / 4);
    EXPECT_GE(response->height(), 150);
    EXPECT_GE(contents->width(), m_frame->SubFrame()->width() / 4);
}

TEST_F(MainFrameBarsTest, LevelMonitorComesUpAtItsOwnHeight)
{
    auto* bar = qobject_cast<CLevelMonitorBar*>(m_frame->LevelMonitorBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->widget(), bar->View());
    m_frame->SendMessage(UM_ONLINE); // shown on line when the setting says so (its default)
    EXPECT_TRUE(bar->isVisible());
    m_frame->SendMessage(UM_OFFLINE);
    EXPECT_FALSE(bar->isVisible());
    m_frame->LevelMonitorBar()->show();
    QApplication::processEvents();
    EXPECT_GE(m_frame->LevelMonitorBar()->height(), 300);
}

// Every start lays the bars out afresh, wherever the user had moved them.
TEST_F(MainFrameBarsTest, EveryStartLaysTheBarsOutAfresh)
{
    m_frame->removeDockWidget(m_frame->MuteAllBar());
    m_frame->addDockWidget(Qt::RightDockWidgetArea, m_frame->MuteAllBar());
    m_frame->MuteAllBar()->show();
    m_frame->OnCommand(ID_MEMORY_FLOATING);
    m_frame->UnitBar()->hide();
    Stop();
    Start();
    EXPECT_EQ(m_frame->dockWidgetArea(m_frame->MuteAllBar()), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(m_frame->MuteAllBar()->isVisible());
    EXPECT_FALSE(m_frame->MemoryBar()->isFloating());
    EXPECT_TRUE(m_frame->UnitBar()->isVisible());
    EXPECT_FALSE(m_frame->LevelMonitorBar()->isVisible()) << "shown only on line";
}

TEST_F(MainFrameBarsTest, AboutShowsTheVersion)
{
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            shown = about->windowTitle() + QLatin1Char('|') + about->VersionText();
            about->accept();
        }
    });
    m_frame->Menu().Action(ID_APP_ABOUT)->trigger();
    // The version the summary page of every print-out gives too.
    EXPECT_EQ(shown, QStringLiteral("Version|Q-530 PC Software Version  3.00"));
}

} // namespace
