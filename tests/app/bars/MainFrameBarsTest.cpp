#include "../RunningAppFixture.h"
#include "../OnlineTestSupport.h"
#include "LevelPanelSupport.h"
#include "../security/ModalDriver.h"
#include "C3DTabViewBar.h"
#include "CAboutDlg.h"
#include "CDev0853.h"
#include "CImageButton.h"
#include "CLevelWnd.h"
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
#include "Layout0853.h"
#include "UserMessages.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QToolBar>
#include <QDockWidget>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QMenu>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QFontMetrics>
#include <QPushButton>
#include <QLabel>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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

// Records what reaches the main window.
class RecordingMainWindow : public IMainWindowSink
{
public:
    std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        messages.push_back({message, wParam, lParam});
        return 0;
    }
    struct Message
    {
        unsigned message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    std::vector<Message> messages;
};

TEST_F(MainFrameBarsTest, EveryClickOnMuteAllFlipsItAndTellsTheMainWindow)
{
    auto* bar = qobject_cast<CMuteAllViewBar*>(m_frame->MuteAllBar());
    ASSERT_NE(bar, nullptr);
    bar->show();
    QApplication::processEvents();
    CImageButton* button = bar->View()->Button();
    ASSERT_EQ(button->ImageCount(), 2);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isChecked()) << "it starts released";
    const QImage released = button->CurrentImage();

    RecordingMainWindow window;
    IMainWindowSink* previous = SetMainWindowSink(&window);
    for (int click = 0; click < 3; ++click)
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    SetMainWindowSink(previous);

    ASSERT_EQ(window.messages.size(), 3u);
    const std::uintptr_t states[] = {1, 0, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(window.messages[i].message, static_cast<unsigned>(UM_MUTEALL));
        EXPECT_EQ(window.messages[i].wParam, states[i]) << i;
        EXPECT_EQ(window.messages[i].lParam, 0);
    }
    EXPECT_TRUE(button->isChecked());
    EXPECT_NE(button->CurrentImage(), released) << "pressed in it shows the crossed-out picture";
}

TEST_F(MainFrameBarsTest, FloatingMuteAllBarKeepsItsHeight)
{
    auto* bar = qobject_cast<CMuteAllViewBar*>(m_frame->MuteAllBar());
    bar->show();
    bar->setFloating(true);
    QApplication::processEvents();
    EXPECT_EQ(bar->maximumHeight(), CMuteAllViewBar::kFloatingHeight) << "the floating window, title included";
    EXPECT_EQ(bar->minimumHeight(), CMuteAllViewBar::kFloatingHeight);
    EXPECT_EQ(bar->minimumWidth(), CMuteAllViewBar::kFloatingMinWidth);
    bar->setFloating(false);
    EXPECT_GT(bar->maximumHeight(), CMuteAllViewBar::kFloatingHeight) << "docked it follows the bar";
}

TEST_F(MainFrameBarsTest, TheUnitBarIsTheUnitViewWithItsTwoPages)
{
    auto* bar = qobject_cast<C3DTabViewBar*>(m_frame->UnitBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Unit View"));
    QTabWidget* pages = bar->GetContainer();
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Unit Tree"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Unit List"));
    EXPECT_EQ(pages->tabPosition(), QTabWidget::South);
}

TEST_F(MainFrameBarsTest, FloatingMemoryBarCoversNoOtherBar)
{
    m_frame->OnCommand(ID_VIEW_UNIT);
    m_frame->OnCommand(ID_VIEW_MUTE_ALL);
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

TEST_F(MainFrameBarsTest, ResponseViewOpensBesideTheDiagramAtAUsableSize)
{
    CTabViewBar* response = m_frame->GetResponseBar();
    CTabViewBar* contents = m_frame->GetContentsBar();
    response->Show();
    QApplication::processEvents();
    EXPECT_EQ(m_frame->SubFrame()->dockWidgetArea(response), Qt::RightDockWidgetArea);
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

// At a desk's screen the level monitor comes up whole, without a scroll bar, below the memory
// list with its rows in sight; the memory list gives it the rows it would leave empty. On a
// laptop's screen it may scroll.
TEST_F(MainFrameBarsTest, AtADeskTheLevelMonitorShowsWholeBelowTheMemoryList)
{
    Stop();
    for (const QSize window : {QSize(1920, 1080), QSize(1920, 1080 - 64), QSize(1366, 768)}) {
        for (const bool japanese : {false, true}) {
            const std::string what = std::string(japanese ? "Japanese, " : "English, ") + std::to_string(window.height());
            StartAppIn(japanese);
            ASSERT_NE(m_frame, nullptr);
            m_frame->setWindowState(Qt::WindowNoState);
            m_frame->setGeometry(QRect(QPoint(0, 0), window));
            m_doc->CreateUnit(1, TRUE);
            QApplication::processEvents();
            m_frame->SendMessage(UM_ONLINE); // the level monitor shows on line (the setting's default)
            QApplication::processEvents();
            auto* bar = qobject_cast<CLevelMonitorBar*>(m_frame->LevelMonitorBar());
            ASSERT_TRUE(bar->isVisible()) << what;
            CLevelView* view = bar->View();
            const QListWidget* list = m_frame->MemoryList();
            const int rowsShown = list->viewport()->height() / list->sizeHintForRow(0);
            if (window.width() == 1920) {
                EXPECT_FALSE(view->verticalScrollBar()->isVisible()) << what << ": scrolls by " << view->verticalScrollBar()->maximum();
                EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << what;
                EXPECT_GE(rowsShown, list->count() - 1) << what << ": the memory list";
            } else {
                EXPECT_GE(rowsShown, 8) << what << ": the memory list";
            }
            EXPECT_GE(bar->height(), 300) << what;
            ExitApp();
        }
    }
}

// The level monitor in the window as the user resizes it; named so that it runs once more with a
// Japanese desktop's font.
class LevelMonitorInTheWindowTest : public MainFrameBarsTest
{
protected:
    // The heights of the memory bar and of the level monitor in their column.
    struct Column
    {
        int memory, level;
        bool operator==(const Column&) const = default;
    };

    Column Heights() const { return {m_frame->MemoryBar()->height(), m_frame->LevelMonitorBar()->height()}; }

    CLevelView* View() const { return qobject_cast<CLevelMonitorBar*>(m_frame->LevelMonitorBar())->View(); }

    // A start in a window of that size, on line with the default unit: the level monitor shows.
    void StartOnLine(bool japanese, QSize window)
    {
        StartAppIn(japanese);
        ASSERT_NE(m_frame, nullptr);
        ResizeTo(window);
        m_doc->CreateUnit(1, TRUE);
        QApplication::processEvents();
        m_frame->SendMessage(UM_ONLINE); // the level monitor shows on line (the setting's default)
        QApplication::processEvents();
        m_doc->SetModifiedFlag(FALSE);
        ASSERT_TRUE(m_frame->LevelMonitorBar()->isVisible());
    }

    void ResizeTo(QSize window)
    {
        m_frame->setWindowState(Qt::WindowNoState);
        m_frame->setGeometry(QRect(QPoint(0, 0), window));
        QApplication::processEvents();
    }

    // Drags the separator between the memory bar and the level monitor down by dy.
    void DragSeparatorDown(int dy)
    {
        const QRect memory = m_frame->MemoryBar()->geometry();
        const QPoint at(memory.center().x(), (memory.bottom() + m_frame->LevelMonitorBar()->geometry().top()) / 2 + 1);
        const QPoint to = at + QPoint(0, dy);
        QMouseEvent press(QEvent::MouseButtonPress, at, m_frame->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_frame, &press);
        QMouseEvent move(QEvent::MouseMove, to, m_frame->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_frame, &move);
        QApplication::processEvents();
        QMouseEvent release(QEvent::MouseButtonRelease, to, m_frame->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_frame, &release);
        QApplication::processEvents();
    }
};

// Shown in the window of a first start on a desk's screen (1632 x 918) and maximised, the level
// monitor shows whole below the memory list, as it comes up in a maximised window; at every size
// on the way and back down the column is shared as the level monitor comes up at that size.
TEST_F(LevelMonitorInTheWindowTest, ItsRoomFollowsTheWindowAsItGrowsAndShrinks)
{
    Stop();
    const QSize first(1632, 918), between(1776, 999), desk(1920, 1080);
    for (const bool japanese : {false, true}) {
        std::map<int, Column> comingUp; // by the window's height
        for (const QSize window : {first, between, desk}) {
            StartOnLine(japanese, window);
            if (HasFatalFailure())
                return;
            comingUp[window.height()] = Heights();
            ExitApp();
        }
        StartOnLine(japanese, first);
        if (HasFatalFailure())
            return;
        for (const QSize window : {desk, between, first, between, desk}) {
            const std::string what = std::string(japanese ? "Japanese, " : "English, ") + std::to_string(window.width()) + "x"
                                     + std::to_string(window.height());
            ResizeTo(window);
            const Column shown = Heights(), own = comingUp[window.height()];
            EXPECT_TRUE(shown == own) << what << ": memory bar " << shown.memory << " (" << own.memory << "), level monitor "
                                      << shown.level << " (" << own.level << ")";
            if (window == desk) {
                EXPECT_FALSE(View()->verticalScrollBar()->isVisible()) << what << ": scrolls by " << View()->verticalScrollBar()->maximum();
                const QListWidget* list = m_frame->MemoryList();
                EXPECT_GE(list->viewport()->height() / list->sizeHintForRow(0), list->count() - 1) << what << ": the memory list";
            }
        }
        ExitApp();
    }
}

// Once the user moves the separator between the memory list and the level monitor, the column
// keeps the share the user gave it as the window changes.
TEST_F(LevelMonitorInTheWindowTest, TheRoomTheUserGivesItStaysAsTheWindowChanges)
{
    Stop();
    StartOnLine(false, QSize(1920, 1080));
    if (HasFatalFailure())
        return;
    const Column own = Heights();
    DragSeparatorDown(60);
    const Column users = Heights();
    ASSERT_EQ(users.memory, own.memory + 60) << "the separator moved";
    ResizeTo(QSize(1632, 918));
    ResizeTo(QSize(1920, 1080));
    EXPECT_NEAR(Heights().memory, users.memory, 2);
    EXPECT_NEAR(Heights().level, users.level, 2);
    ExitApp();
}

// A session lights every lamp and warns of the fan; after the disconnect the level monitor,
// shown off line for its demonstration, has every lamp silver and the fan RUNNING.
TEST_F(MainFrameBarsTest, ShownOffLineForItsDemoTheLevelMonitorHasEveryLampSilverAndTheFanRunning)
{
    m_frame->setGeometry(QRect(0, 0, 1920, 1080));
    m_frame->show();
    SimulatedUnit unit(*m_doc);
    ASSERT_TRUE(unit.Connect());
    auto* bar = qobject_cast<CLevelMonitorBar*>(m_frame->LevelMonitorBar());
    ASSERT_TRUE(bar->isVisible()) << "shown on line";
    CLevelView* view = bar->View();
    const QPoint corner = view->CellRect(0).topLeft();
    for (int i = 0; i < 12; ++i) {
        unit.sim.SetValue(905 + Layout0853::SysInputLamp(i), 0x01000000);        // gate open
        unit.sim.SetValue(905 + Layout0853::SysInputChannelLamp(i), 0x00000000); // compressing
    }
    unit.sim.SetValue(905 + Layout0853::kSysNomStatus, 0x0C0C0C0C);
    unit.sim.SetValue(905 + Layout0853::kSysDuckerPriority, 0x00000000);
    unit.sim.SetValue(905 + Layout0853::kSysUnitStatus, 0x01000000); // the fan warns
    for (int i = 0; i < 50000 && LitLamps(view->Picture(), corner).size() < LampPlaces().size(); ++i) {
        m_doc->OnIdle();
        QApplication::processEvents();
    }
    ASSERT_EQ(LitLamps(view->Picture(), corner).size(), LampPlaces().size()) << "on line every lamp is lit";

    m_app->Profile().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Enable-Level-Monitor-Demo"), 1);
    m_frame->OnCommand(ID_COMM_DISCONNECT);
    ASSERT_FALSE(m_doc->IsOnline());
    EXPECT_FALSE(bar->isVisible()) << "hidden off line";
    m_frame->OnIdleUpdateCmdUI();
    QAction* show = m_frame->Menu().Action(ID_VIEW_LEVEL_MONITOR);
    ASSERT_TRUE(show->isEnabled()) << "offered off line for the demonstration";
    show->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(view->IsDemoRunning());
    const QImage shown = view->grab().toImage();
    const QPoint onScreen = view->widget()->mapTo(view, corner);
    EXPECT_THAT(LitLamps(shown, onScreen), ::testing::IsEmpty());
    const CLevelView neverConnected(*m_doc, m_app->Profile());
    EXPECT_TRUE(shown.copy(FanBox(onScreen)).convertToFormat(QImage::Format_RGB32)
                == neverConnected.Picture().copy(FanBox(corner)).convertToFormat(QImage::Format_RGB32))
        << "the fan RUNNING";
    m_doc->SetModifiedFlag(FALSE);
}

// Shown off line for its demonstration, the level monitor painted again shows what the unit
// holds now: after a recall of a memory in which input 1 is a leveler, the plain square stands in
// place of that input's "Comp" lamp once the monitor is shown again, and the silver lamp again
// after the recall of one in which it is a compressor, once the monitor is painted again where it
// stands (uncovered, say).
TEST_F(MainFrameBarsTest, PaintedAgainTheLevelMonitorShowsTheLevelerOfTheRecalledMemory)
{
    m_frame->setGeometry(QRect(0, 0, 1366, 768));
    m_frame->show();
    m_doc->CreateUnit(1, TRUE);
    auto* unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
    ASSERT_NE(unit, nullptr);
    unit->GetDataMan().MemoryRecord(2, Layout0853::InComp(0) + 2).value |= 0x00000100; // a leveler in Memory 2
    m_app->Profile().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Enable-Level-Monitor-Demo"), 1);
    const auto command = [this](int id) {
        m_frame->OnIdleUpdateCmdUI();
        m_frame->Menu().Action(id)->trigger();
        QApplication::processEvents();
    };
    command(ID_VIEW_LEVEL_MONITOR);
    auto* bar = qobject_cast<CLevelMonitorBar*>(m_frame->LevelMonitorBar());
    ASSERT_TRUE(bar->isVisible());
    CLevelView* view = bar->View();
    const QRect meter = CLevelWnd::GetMeterRect(0, 0);
    // The lamp's top-left pixel as the screen shows it: the panel's face beside a round lamp,
    // silver in the square.
    const auto compLampCorner = [&] {
        QApplication::processEvents();
        const QImage window = m_frame->screen()->grabWindow(m_frame->winId()).toImage();
        const QPoint panel = view->widget()->mapTo(m_frame, view->CellRect(0).topLeft());
        return window.pixelColor(panel + QPoint(meter.left() + 1, meter.bottom() + 3));
    };
    const QColor silver(192, 192, 192);
    const QColor round = compLampCorner();
    ASSERT_NE(round, silver) << "a compressor's round lamp";

    command(ID_VIEW_LEVEL_MONITOR);
    ASSERT_FALSE(bar->isVisible());
    command(ID_MEMORY_CHANGE1 + 1);
    ASSERT_EQ(m_doc->GetCurrentMemory(), 2);
    command(ID_VIEW_LEVEL_MONITOR);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(compLampCorner(), silver) << "the leveler's square, shown again";

    command(ID_MEMORY_CHANGE1);
    ASSERT_EQ(m_doc->GetCurrentMemory(), 1);
    view->widget()->repaint();
    EXPECT_EQ(compLampCorner(), round) << "the compressor's lamp, painted again";
    m_doc->SetModifiedFlag(FALSE);
}

// Every start lays the bars out afresh, wherever the user had moved them.
TEST_F(MainFrameBarsTest, EveryStartLaysTheBarsOutAfresh)
{
    m_frame->removeDockWidget(m_frame->MuteAllBar());
    m_frame->addDockWidget(Qt::RightDockWidgetArea, m_frame->MuteAllBar());
    m_frame->MuteAllBar()->show();
    m_frame->OnCommand(ID_MEMORY_FLOATING);
    m_frame->OnCommand(ID_VIEW_UNIT);
    Stop();
    Start();
    EXPECT_EQ(m_frame->dockWidgetArea(m_frame->MuteAllBar()), Qt::LeftDockWidgetArea);
    EXPECT_FALSE(m_frame->MuteAllBar()->isVisible());
    EXPECT_FALSE(m_frame->MemoryBar()->isFloating());
    EXPECT_TRUE(m_frame->MemoryBar()->isVisible());
    EXPECT_FALSE(m_frame->UnitBar()->isVisible());
    EXPECT_FALSE(m_frame->LevelMonitorBar()->isVisible()) << "shown only on line";
}

// A right click on a docking bar's title, on the toolbar or on the menu bar opens no menu (the
// frame's menu of bars included).
TEST_F(MainFrameBarsTest, NoBarOffersAContextMenu)
{
    m_frame->OnCommand(ID_VIEW_UNIT);
    m_frame->OnCommand(ID_VIEW_MUTE_ALL);
    m_frame->LevelMonitorBar()->show();
    QApplication::processEvents();
    QStringList opened;
    QString clicked;
    for (QWidget* bar : {static_cast<QWidget*>(m_frame->UnitBar()), static_cast<QWidget*>(m_frame->MemoryBar()),
                         static_cast<QWidget*>(m_frame->MuteAllBar()), static_cast<QWidget*>(m_frame->LevelMonitorBar()),
                         static_cast<QWidget*>(m_frame->GetContentsBar()), static_cast<QWidget*>(m_frame->ToolBar()),
                         static_cast<QWidget*>(m_frame->menuBar())}) {
        clicked = bar->objectName();
        WhenActive<QMenu>(&QApplication::activePopupWidget, [&opened, &clicked](QMenu* menu) {
            opened << clicked;
            menu->close();
        });
        const QPoint title(bar->width() / 2, 4);
        QContextMenuEvent click(QContextMenuEvent::Mouse, title, bar->mapToGlobal(title));
        QApplication::sendEvent(bar, &click);
        QApplication::processEvents();
    }
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(' ')).toStdString();
}

TEST_F(MainFrameBarsTest, AboutShowsTheVersion)
{
    QString shown;
    QRect box, icon, text, ok;
    QSize units;
    QTimer::singleShot(0, [&] {
        if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            shown = about->windowTitle() + QLatin1Char('|') + about->VersionText();
            // Its font's dialog units: a quarter of the average letter's width, an eighth of a line.
            const QFontMetrics metrics(about->font());
            const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
            units = QSize((letters / 26 + 1) / 2, metrics.height());
            box = about->rect();
            for (QLabel* label : about->findChildren<QLabel*>())
                (label->pixmap().isNull() ? text : icon) = label->geometry();
            if (QPushButton* button = about->findChild<QPushButton*>())
                ok = button->geometry();
            about->accept();
        }
    });
    m_frame->Menu().Action(ID_APP_ABOUT)->trigger();
    // The version the summary page of every print-out gives too.
    EXPECT_EQ(shown, QStringLiteral("Version|Q-530 PC Software Version  3.00"));
    // The box and its three controls where its template puts them, in dialog units.
    const auto at = [&units](int x, int y) { return QPoint(x * units.width() / 4, y * units.height() / 8); };
    EXPECT_EQ(box.size(), QSize(at(234, 55).x(), at(234, 55).y())) << "234 x 55 units";
    EXPECT_EQ(icon.topLeft(), at(11, 10));
    EXPECT_EQ(text.topLeft(), at(40, 10));
    EXPECT_EQ(ok, QRect(at(195, 7), QSize(at(32, 14).x(), at(32, 14).y())));
}

} // namespace
