#include "RunningAppFixture.h"
#include "CCommSettingsDlg.h"
#include "CWholeTitleFilter.h"
#include "DelayUnits.h"
#include "FakeClock.h"
#include "CDeviceMan.h"
#include "IMainWindowSink.h"
#include "CInplaceEdit.h"
#include "CConfigSheet.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMiraApp.h"
#include "CMiraStatusBar.h"
#include "CWaitLoopScope.h"
#include "CommandIds.h"
#include "ILampDisplay.h"
#include "QtPrinters.h"
#include "UserMessages.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QCoreApplication>
#include <QDockWidget>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QSessionManager>
#include <QSplashScreen>
#include <QTimer>

#include <algorithm>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWindow>

#include <memory>
#include <vector>

namespace {

class MainFrameTest : public RunningAppTest
{
protected:
    bool Enabled(int id) const { return m_frame->Menu().Action(id)->isEnabled(); }
};

TEST_F(MainFrameTest, StartsMaximisedWithItsBarsAndAnUntitledDocument)
{
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_TRUE(m_frame->isMaximized());
    EXPECT_TRUE(m_frame->ToolBar()->isVisible());
    EXPECT_TRUE(m_frame->StatusBar()->isVisible());
    // Of the docking bars only the memory bar shows at start; each of the others waits for
    // its View command (the level monitor also for the link).
    EXPECT_TRUE(m_frame->MemoryBar()->isVisible());
    EXPECT_FALSE(m_frame->UnitBar()->isVisible());
    EXPECT_FALSE(m_frame->MuteAllBar()->isVisible());
    EXPECT_FALSE(m_frame->LevelMonitorBar()->isVisible()) << "shown only on line";
    for (QDockWidget* bar : {m_frame->UnitBar(), m_frame->MemoryBar(), m_frame->MuteAllBar(), m_frame->LevelMonitorBar()})
        EXPECT_EQ(m_frame->dockWidgetArea(bar), Qt::LeftDockWidgetArea);
    EXPECT_EQ(m_frame->MemoryBar()->windowTitle(), QStringLiteral("Memory View"));
    EXPECT_EQ(m_frame->windowTitle(), QStringLiteral("Untitled - Q530 Control Software"));
    EXPECT_FALSE(m_frame->isWindowModified());
    EXPECT_EQ(m_frame->MemoryList()->count(), 16);
    EXPECT_EQ(m_frame->StatusBar()->UserPaneText(), QStringLiteral("Administrator"));
    EXPECT_TRUE(m_app->IsHeartbeatRunning());
}

TEST_F(MainFrameTest, MenuHoldsEveryCommandAndEnablesEachAfterItsOwnRule)
{
    const CMainMenu& menu = m_frame->Menu();
    ASSERT_EQ(menu.TopLevelMenuCount(), 8);
    EXPECT_EQ(menu.TopLevelMenu(7)->title(), QStringLiteral("&Help"));
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_APP_EXIT, ID_APP_ABOUT,
                   ID_VIEW_MEMORY, ID_VIEW_CONTENTS, ID_UNIT_CREATE, ID_COMM_BULK_RECEIVE, ID_COMM_SETTINGS,
                   ID_COMM_TCPIP_SETTINGS, ID_FILE_PRINT_SETUP, ID_PAGE_SETTINGS})
        EXPECT_TRUE(Enabled(id)) << id;
    // Without a unit there is nothing to connect, send or print; off line nothing to disconnect.
    for (int id : std::initializer_list<int>{ID_COMM_CONNECT, ID_COMM_BULK_SEND, ID_COMM_DISCONNECT, ID_EDIT_UNDO, ID_UNIT_DELETE, ID_MEMORY_CHANGE1, ID_MEMORY_STORE1 + 15,
                   ID_SECURITY_SETTINGS, ID_VIEW_LEVEL_MONITOR, ID_COMM_AUTO_CONNECTION, ID_FILE_PRINT,
                   ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PDF, ID_XOVER_COMBINATION, ID_XOVER_SLOPE,
                   ID_UNIT_ANALOG_DIGITAL}) {
        ASSERT_NE(menu.Action(id), nullptr) << id;
        EXPECT_FALSE(Enabled(id)) << id;
    }
}

TEST_F(MainFrameTest, MemoryAndCommunicationItemsReadAsTheirCommandsSay)
{
    const struct
    {
        int id;
        const char* text;
    } items[] = {
        {ID_MEMORY_CHANGE1, "Memory &1"},
        {ID_MEMORY_CHANGE1 + 8, "Memory &9"},
        {ID_MEMORY_CHANGE1 + 9, "Memory 10(&A)"},
        {ID_MEMORY_CHANGE1 + 15, "Memory 16(&G)"},
        {ID_MEMORY_STORE1 + 12, "Memory 13(&D)"},
        {ID_MEMORY_POWERON1 + 15, "Memory 16(&G)"},
        {ID_MEMORY_POWERON_LAST, "&Last Memory"},
        {ID_MEMORY_NAMES, "Na&mes..."},
        {ID_MEMORY_CROSSFADE, "Cross&fade Time"},
        {ID_COMM_AUTO_CONNECTION, "&Auto Connection"},
        {ID_COMM_CONNECT, "&Connect..."},
        {ID_COMM_BULK_SEND, "Bulk &transmission"},
        {ID_COMM_BULK_RECEIVE, "Bulk &receiving"},
        {ID_COMM_DISCONNECT, "&Disconnect"},
        {ID_COMM_SETTINGS, "Comm Setting(&S)"},
    };
    for (const auto& item : items)
        EXPECT_EQ(m_frame->Menu().Action(item.id)->text(), QString::fromLatin1(item.text)) << item.id;
}

TEST_F(MainFrameTest, ViewCommandsShowAndHideTheBars)
{
    m_frame->OnCommand(ID_VIEW_MEMORY);
    EXPECT_FALSE(m_frame->MemoryBar()->isVisible());
    EXPECT_FALSE(m_frame->Menu().Action(ID_VIEW_MEMORY)->isChecked());
    m_frame->OnCommand(ID_VIEW_MEMORY);
    EXPECT_TRUE(m_frame->MemoryBar()->isVisible());
    EXPECT_TRUE(m_frame->Menu().Action(ID_VIEW_MEMORY)->isChecked());

    m_frame->OnCommand(ID_MEMORY_FLOATING);
    EXPECT_TRUE(m_frame->MemoryBar()->isFloating());
    EXPECT_TRUE(m_frame->Menu().Action(ID_MEMORY_FLOATING)->isChecked());
    m_frame->OnCommand(ID_MEMORY_DOCKING);
    EXPECT_FALSE(m_frame->MemoryBar()->isFloating());

    m_frame->OnCommand(ID_VIEW_RESPONSE);
    EXPECT_TRUE(m_frame->GetResponseBar()->isVisible());
    EXPECT_TRUE(m_app->m_responseBarShown);
}

// The unit-view bar and the Mute All bar start hidden; the View menu shows and hides each,
// and a shown bar takes its place in the left column: the unit view above the memory bar,
// Mute All below it.
TEST_F(MainFrameTest, ViewMenuShowsTheUnitViewAndMuteAllBars)
{
    const struct
    {
        int id;
        QDockWidget* bar;
    } items[] = {{ID_VIEW_UNIT, m_frame->UnitBar()}, {ID_VIEW_MUTE_ALL, m_frame->MuteAllBar()}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.bar->objectName().toStdString());
        QAction* action = m_frame->Menu().Action(item.id);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        EXPECT_FALSE(action->isChecked());
        action->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(item.bar->isVisible());
        EXPECT_TRUE(action->isChecked());
        EXPECT_EQ(m_frame->dockWidgetArea(item.bar), Qt::LeftDockWidgetArea);
        EXPECT_FALSE(item.bar->isFloating());
    }
    const int memoryTop = m_frame->MemoryBar()->geometry().top();
    EXPECT_LT(m_frame->UnitBar()->geometry().top(), memoryTop);
    EXPECT_GT(m_frame->MuteAllBar()->geometry().top(), memoryTop);
    for (const auto& item : items) {
        m_frame->Menu().Action(item.id)->trigger();
        EXPECT_FALSE(item.bar->isVisible());
        EXPECT_FALSE(m_frame->Menu().Action(item.id)->isChecked());
    }
    EXPECT_TRUE(m_frame->MemoryBar()->isVisible());
}

TEST_F(MainFrameTest, CreatingTheUnitFillsTheBarsAndMarksTheDocument)
{
    CreateUnitThroughSheet();
    ASSERT_TRUE(m_doc->HasUnit());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_FALSE(Enabled(ID_UNIT_CREATE)) << "the document holds its one unit: Create New Unit is greyed";
    EXPECT_FALSE(Enabled(ID_UNIT_DELETE)) << "no command deletes the unit";
    EXPECT_TRUE(Enabled(ID_COMM_AUTO_CONNECTION));
    EXPECT_TRUE(Enabled(ID_COMM_CONNECT));
    EXPECT_TRUE(Enabled(ID_COMM_BULK_SEND));
    EXPECT_FALSE(Enabled(ID_COMM_DISCONNECT));
    QListWidget* memories = m_frame->MemoryList();
    ASSERT_EQ(memories->count(), 16);
    EXPECT_TRUE(memories->item(0)->text().endsWith(QStringLiteral("Memory 1")));
    EXPECT_TRUE(memories->item(0)->flags() & Qt::ItemIsEnabled);
    m_frame->OnCommand(ID_COMM_AUTO_CONNECTION);
    EXPECT_TRUE(m_doc->GetAutoConnection());
    EXPECT_TRUE(m_frame->Menu().Action(ID_COMM_AUTO_CONNECTION)->isChecked());

    // Create New Unit again: the document keeps its unit and nothing opens.
    CDeviceMan* unit = m_doc->GetUnit();
    bool sheetOpened = false;
    QTimer::singleShot(0, [&] {
        if (auto* sheet = qobject_cast<CConfigSheet*>(QApplication::activeModalWidget())) {
            sheetOpened = true;
            sheet->reject();
        }
    });
    m_frame->Menu().Action(ID_UNIT_CREATE)->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(sheetOpened);
    EXPECT_EQ(m_doc->GetUnit(), unit);
}

TEST_F(MainFrameTest, ConnectingWaitsWhileAStoredMemoryIsShown)
{
    m_doc->CreateUnit(1, TRUE); // the default unit, without the configuration sheet
    m_frame->OnIdleUpdateCmdUI();
    m_doc->GetUnit()->GetDataMan().SystemRecord(46).value = 3;
    m_frame->OnIdleUpdateCmdUI();
    for (int id : {ID_COMM_CONNECT, ID_COMM_BULK_SEND, ID_COMM_BULK_RECEIVE})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_COMM_SETTINGS));
    m_doc->GetUnit()->GetDataMan().SystemRecord(46).value = 0;
    m_frame->OnIdleUpdateCmdUI();
    for (int id : {ID_COMM_CONNECT, ID_COMM_BULK_SEND, ID_COMM_BULK_RECEIVE})
        EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(MainFrameTest, CommSettingsStartFromTheUnitAndGoBackIntoIt)
{
    m_doc->CreateUnit(1, TRUE); // the default unit, without the configuration sheet
    m_frame->OnIdleUpdateCmdUI();
    CDataMan& store = m_doc->GetUnit()->GetDataMan();
    store.SystemRecord(256).value = 1;
    store.SystemRecord(257).value = 4;
    store.SystemRecord(258).value = 2;
    store.SystemRecord(259).value = 7;
    m_doc->SetModifiedFlag(FALSE);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CCommSettingsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_TRUE(dialog->ManualButton()->isChecked());
        EXPECT_EQ(dialog->PortBox()->currentIndex(), 4);
        EXPECT_EQ(dialog->SpeedBox()->currentIndex(), 2);
        EXPECT_EQ(dialog->TimeoutEdit()->text(), QStringLiteral("7"));
        dialog->AutoButton()->click();
        dialog->TimeoutEdit()->setText(QStringLiteral("12"));
        dialog->accept();
    });
    m_frame->Menu().Action(ID_COMM_SETTINGS)->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(store.SystemRecord(256).value, 0u);
    EXPECT_EQ(store.SystemRecord(259).value, 12u);
    EXPECT_EQ(m_doc->GetCommTimeout(TRUE), 12);
    EXPECT_TRUE(m_doc->IsModified());
    // Off line the unit's time-out stays marked for the next connection.
    EXPECT_TRUE(store.SystemRecord(259).flags & PRF_SEND);
}

TEST_F(MainFrameTest, ANewUnitOpensOnItsCurrentMemoryWithNothingToSend)
{
    CreateUnitThroughSheet();
    ASSERT_TRUE(m_doc->HasUnit());
    CDataMan& store = m_doc->GetUnit()->GetDataMan();
    EXPECT_NE(store.SystemRecord(7).value, 16u);
    EXPECT_EQ(m_doc->GetCurrentMemory(), static_cast<int>(store.SystemRecord(7).value == 0 ? 1 : store.SystemRecord(7).value));
    int marked = 0;
    for (int memory = 0; memory <= 16; ++memory)
        for (int record = 0; record < 905; ++record)
            marked += (store.MemoryRecord(memory, record).flags & PRF_SEND) ? 1 : 0;
    for (int record = 0; record < 512; ++record)
        marked += (store.SystemRecord(record).flags & PRF_SEND) ? 1 : 0;
    EXPECT_EQ(marked, 0);
    EXPECT_EQ(store.MemoryRecord(16, 100).value, store.MemoryRecord(0, 100).value);
}

TEST_F(MainFrameTest, UndoAndRedoWriteBackUnderTheWaitCursor)
{
    m_doc->CreateUnit(1, TRUE);
    CDeviceMan* unit = m_doc->GetUnit();
    ASSERT_NE(unit, nullptr);
    CDataMan& store = unit->GetDataMan();
    unit->RecordUndo(nullptr, 0, 5, 289, 0, FALSE);
    store.SetParam(289, store.MemoryRecord(0, 289).value ^ 0x00100000u, PRF_SEND, FALSE);
    // The cursor as each message of the write-back reaches the views.
    std::vector<int> shapes;
    QObject receiver;
    QObject::connect(m_doc, &CMiraDoc::viewMessage, &receiver, [&shapes](unsigned, quintptr, qintptr) {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shapes.push_back(cursor ? cursor->shape() : -1);
    });
    m_frame->OnIdleUpdateCmdUI();
    m_frame->Menu().Action(ID_EDIT_UNDO)->trigger();
    ASSERT_FALSE(shapes.empty());
    m_frame->OnIdleUpdateCmdUI();
    m_frame->Menu().Action(ID_EDIT_REDO)->trigger();
    EXPECT_TRUE(std::all_of(shapes.begin(), shapes.end(), [](int shape) { return shape == Qt::WaitCursor; }));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainFrameTest, TheDelayOptionsOutliveTheSession)
{
    DelayUnits::SetDelayUnit(2);
    ExitApp();
    EXPECT_EQ(CProfile().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Delay-Unit"), 0), 2);
    StartApp();
    EXPECT_EQ(DelayUnits::GetDelayUnit(), 2);
}

TEST_F(MainFrameTest, DialogAndMessageBoxTitlesStayWhole)
{
    QMessageBox box(QMessageBox::Question, CMiraApp::ApplicationTitle(), QStringLiteral("OK?"),
                    QMessageBox::Ok | QMessageBox::Cancel, m_frame);
    box.show();
    QCoreApplication::processEvents();
    EXPECT_GE(box.width(), CWholeTitleFilter::TitleWidth(&box));
    box.hide();

    int width = 0;
    int needed = 1;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Comm Settings"));
        width = dialog->width();
        needed = CWholeTitleFilter::TitleWidth(dialog);
        QMetaObject::invokeMethod(dialog, "reject");
    });
    m_frame->Menu().Action(ID_COMM_SETTINGS)->trigger();
    EXPECT_GE(width, needed);
}

TEST_F(MainFrameTest, OnlineShowsTheLevelMonitorOnlyWhenTheUserWantsIt)
{
    m_frame->SendMessage(UM_ONLINE);
    EXPECT_TRUE(m_frame->LevelMonitorBar()->isVisible());
    m_frame->SendMessage(UM_OFFLINE);
    EXPECT_FALSE(m_frame->LevelMonitorBar()->isVisible());
    m_app->m_levelMonitorShown = FALSE;
    m_frame->SendMessage(UM_ONLINE);
    EXPECT_FALSE(m_frame->LevelMonitorBar()->isVisible());
}

// Off line, without the demonstration switch, the item is greyed and unticked even while the
// bar stands open; with the switch and a unit it follows the bar.
TEST_F(MainFrameTest, LevelMonitorItemIsTickedOnlyWhileOffered)
{
    QAction* item = m_frame->Menu().Action(ID_VIEW_LEVEL_MONITOR);
    ASSERT_NE(m_doc->CreateUnit(1, TRUE), nullptr);
    m_frame->LevelMonitorBar()->show();
    m_frame->OnIdleUpdateCmdUI();
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    m_app->Profile().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Enable-Level-Monitor-Demo"), 1);
    m_frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(item->isChecked());
}

TEST_F(MainFrameTest, TheDocumentGoingOffLineTakesTheFrameOffLine)
{
    EXPECT_FALSE(m_doc->IsOnline());
    EXPECT_TRUE(m_app->Profile().Contains(QStringLiteral("Settings"), QStringLiteral("Disable-Polling-Send")));
    m_frame->SendMessage(UM_ONLINE);
    // A lost link with no link open is nothing to the document; an open one is lost against the
    // simulated unit in the document's own tests.
    m_doc->SetPollingFlag(TRUE);
    m_doc->OnLinkLost();
    EXPECT_TRUE(m_doc->GetPollingFlag());
    m_doc->Disconnect(TRUE);
    EXPECT_FALSE(m_doc->GetPollingFlag());
    EXPECT_FALSE(m_frame->LevelMonitorBar()->isVisible());

    // Front-panel changes arrive posted: the frame takes them over on the next pass of the loop.
    m_doc->SetRemoteChangeState(1);
    const BYTE changes[] = {3, 0xFF};
    m_doc->PostRemoteChanges(changes);
    EXPECT_EQ(m_doc->GetRemoteChangeState(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_doc->GetRemoteChangeState(), 0);
}

TEST_F(MainFrameTest, MemoryChangedWithANegativeMemoryLeavesTheBarAlone)
{
    m_doc->CreateUnit(1, TRUE);
    m_frame->MemoryList()->setCurrentRow(5);
    EXPECT_EQ(m_frame->SendMessage(UM_MEMORYCHANGED, static_cast<std::uintptr_t>(-1)), -1);
    EXPECT_EQ(m_frame->MemoryList()->currentRow(), 5);
    EXPECT_EQ(m_frame->SendMessage(UM_MEMORYCHANGED, 0), 0);
    EXPECT_EQ(m_frame->MemoryList()->currentRow(), m_doc->GetCurrentMemory() - 1);
}

TEST_F(MainFrameTest, TheModelReachesTheFrameThroughTheMainWindowSink)
{
    EXPECT_EQ(GetMainWindowSink(), m_frame);
    ASSERT_TRUE(m_doc->InstallUnit(new CDeviceMan));
    EXPECT_FALSE(m_frame->StatusBar()->IsEditPaneEnabled());
    m_doc->GetUnit()->GetDataMan().SetEditedFlag(TRUE); // the store tells the main window
    EXPECT_TRUE(m_frame->StatusBar()->IsEditPaneEnabled());
    EXPECT_TRUE(m_frame->findChild<QLabel*>(QStringLiteral("EditPane"))->isEnabled());
}

// The caption is the document's title and the program's: a change to the document marks
// nothing there (the status bar's Edit pane and the question on closing say it).
TEST_F(MainFrameTest, ModifiedFlagLeavesTheCaptionAsItIs)
{
    const QString caption = QStringLiteral("Untitled - Q530 Control Software");
    ASSERT_NE(m_frame->windowHandle(), nullptr);
    for (BOOL modified : {TRUE, FALSE}) {
        m_doc->SetModifiedFlag(modified);
        EXPECT_EQ(m_frame->windowHandle()->title().toStdString(), caption.toStdString()) << modified;
        EXPECT_EQ(m_frame->windowTitle().toStdString(), caption.toStdString()) << modified;
        EXPECT_FALSE(m_frame->isWindowModified()) << modified;
    }
}

// Records the document's remote-change state whenever the idle pass repaints the lamp.
class StateRecorder : public ILampDisplay
{
public:
    explicit StateRecorder(CMiraDoc& doc) : m_doc(doc) {}
    int RefreshLamp() override
    {
        states.push_back(m_doc.GetRemoteChangeState());
        return 0;
    }
    std::vector<int> states;

private:
    CMiraDoc& m_doc;
};

TEST_F(MainFrameTest, HeartbeatsRunInTheForcedStateAtTheTopLevelAndInsideWaits)
{
    StateRecorder recorder(*m_doc);
    m_doc->GetCommLamp().SetDisplay(&recorder);
    auto pass = [&](int state) {
        m_doc->SetRemoteChangeState(state);
        m_doc->GetCommLamp().SetLink(TRUE); // off line, so the idle pass puts it out and repaints
        m_app->OnHeartbeat();
        EXPECT_EQ(m_doc->GetRemoteChangeState(), state) << "restored after the pass";
    };
    pass(0);
    {
        CWaitLoopScope wait;
        pass(0);
        pass(1);
        {
            CWaitLoopScope inner;
            pass(0);
        }
    }
    pass(0);
    EXPECT_EQ(recorder.states, (std::vector<int>{2, 2, 1, 2, 2}));
    EXPECT_EQ(CWaitLoopScope::Depth(), 0);
    m_doc->GetCommLamp().SetDisplay(m_frame->StatusBar());
}

// Every idle pass brings the toolbar's and the menus' states up to date, with no event that
// asked for it: a heartbeat, at the top level as inside a wait.
TEST_F(MainFrameTest, EveryHeartbeatBringsTheCommandStatesUpToDate)
{
    QAction* about = m_frame->Menu().Action(ID_APP_ABOUT);
    QAction* undo = m_frame->Menu().Action(ID_EDIT_UNDO);
    for (bool nested : {false, true}) {
        std::unique_ptr<CWaitLoopScope> wait(nested ? new CWaitLoopScope : nullptr);
        about->setEnabled(false);
        undo->setEnabled(true);
        m_app->OnHeartbeat();
        EXPECT_TRUE(about->isEnabled()) << nested;
        EXPECT_FALSE(undo->isEnabled()) << nested;
    }
}

TEST_F(MainFrameTest, StatusBarLampFollowsTheDocumentsLamp)
{
    CCommLamp& lamp = m_doc->GetCommLamp();
    EXPECT_EQ(m_frame->StatusBar()->LampImage(), 0);
    lamp.SetLink(TRUE);
    EXPECT_EQ(m_frame->StatusBar()->LampImage(), 1);
    lamp.OnFrameSent();
    EXPECT_EQ(m_frame->StatusBar()->LampImage(), 3);
    lamp.OnBytesReceived();
    EXPECT_EQ(m_frame->StatusBar()->LampImage(), 4);
    // Both lamps, lit, within the pane's 40 pixels.
    auto* pane = m_frame->StatusBar()->findChild<QWidget*>(QStringLiteral("CommPane"));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->width(), 40);
    const QImage picture = pane->grab().toImage();
    bool red = false;
    bool green = false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            red = red || (c.red() > 200 && c.green() < 100);
            green = green || (c.green() > 160 && c.red() < 100);
        }
    EXPECT_TRUE(red && green);
    // Away from the lamps the pane shows the bar's own background.
    const QColor background = m_frame->StatusBar()->palette().color(QPalette::Window);
    EXPECT_EQ(picture.pixelColor(0, 0), background);
    EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() - 1), background);
    lamp.SetLink(FALSE);
    m_app->OnIdle(0);
    EXPECT_EQ(m_frame->StatusBar()->LampImage(), 0);
}

// Counts one kind of event that reaches a widget.
class EventCounter : public QObject
{
public:
    EventCounter(QWidget* widget, QEvent::Type type) : m_type(type) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == m_type ? 1 : 0;
        return false;
    }

private:
    QEvent::Type m_type;
};

// Turns the event loop until done() or for at most 50 turns. A zero-time timer is due on the next
// turn, but a loaded machine may give that turn to other ready work first.
template <typename Done>
void TurnTheLoopUntil(Done done)
{
    for (int i = 0; i < 50 && !done(); ++i)
        QCoreApplication::processEvents();
}

// The lamps change several times in one poll step; the pane on the screen follows once the
// event loop has turned, with one repaint for all of them.
TEST_F(MainFrameTest, LampChangesOfOneTurnRepaintThePaneOnce)
{
    // The lamps' time stands still and no heartbeat runs: an idle pass that a loaded machine
    // lets in between must not put a lamp out and paint the pane again.
    FakeClock clock(GetTickCount());
    m_app->StopHeartbeat();
    auto* pane = m_frame->StatusBar()->findChild<QWidget*>(QStringLiteral("CommPane"));
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->isVisible());
    for (int i = 0; i < 10; ++i) // whatever the start left to paint is done with
        QCoreApplication::processEvents();
    EventCounter paints(pane, QEvent::Paint);
    CCommLamp& lamp = m_doc->GetCommLamp();
    lamp.SetLink(TRUE);
    lamp.OnFrameSent();
    lamp.OnBytesReceived();
    EXPECT_EQ(paints.count, 0) << "painted inside the step";
    // The repaint comes once the loop turns; a loaded machine may hand the loop other work
    // first, so give it a few turns, then a few more in which nothing may paint again.
    TurnTheLoopUntil([&] { return paints.count > 0; });
    EXPECT_EQ(paints.count, 1);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 1) << "nothing changed since";
}

// A wait loop turns the event loop only every few tens of milliseconds: a lamp that lit and
// went out in between is still shown once, then the lamps as they are.
TEST_F(MainFrameTest, AFlashThatWentOutBeforeTheLoopTurnedIsShownOnce)
{
    FakeClock clock(100000);
    // Only the lamp changes below reach the pane: no heartbeat's idle pass puts the link lamp
    // out however long the loaded machine takes over a turn.
    m_app->StopHeartbeat();
    auto* pane = m_frame->StatusBar()->findChild<QWidget*>(QStringLiteral("CommPane"));
    ASSERT_NE(pane, nullptr);
    CCommLamp& lamp = m_doc->GetCommLamp();
    lamp.SetLink(TRUE);
    for (int i = 0; i < 10; ++i) // the link lamp's own paint is done with
        QCoreApplication::processEvents();
    EventCounter paints(pane, QEvent::Paint);
    lamp.OnFrameSent();
    clock.Advance(50);
    lamp.Tick();
    ASSERT_EQ(m_frame->StatusBar()->LampImage(), 1) << "out again";
    TurnTheLoopUntil([&] { return paints.count >= 1; });
    EXPECT_GE(paints.count, 1) << "the flash";
    // The lamps as they are follow on a later turn, and nothing paints after them.
    TurnTheLoopUntil([&] { return paints.count >= 2; });
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, 2) << "the flash, then the lamps as they are";
}

TEST_F(MainFrameTest, SessionEndMakesTheHeartbeatRunWithoutPause)
{
    m_app->OnIdle(-1);
    EXPECT_TRUE(m_app->IsHeartbeatRunning());
    m_app->StopHeartbeat();
    EXPECT_FALSE(m_app->IsHeartbeatRunning());
    EXPECT_TRUE(m_app->StartHeartbeat());
    EXPECT_TRUE(m_app->IsHeartbeatRunning());
}

// The heartbeat runs without pause between its passes (the session is ending).
bool HeartbeatWithoutPause(CMiraApp& app)
{
    const auto timers = app.findChildren<QTimer*>();
    return std::any_of(timers.begin(), timers.end(),
                       [](QTimer* t) { return !t->isSingleShot() && t->isActive() && t->interval() == 0; });
}

// The desktop session ends while the document holds changes. Where the session manager lets the
// program ask, the save question comes first and its Cancel keeps the session; an end the user
// agrees to runs the heartbeat's pass in its forced state, and heartbeats follow without pause.
TEST_F(MainFrameTest, SessionEndWithChangesAsksFirstAndCancelKeepsTheSession)
{
    m_frame->show();
    m_doc->CreateUnit(1, TRUE);
    m_doc->SetModifiedFlag(TRUE);
    StateRecorder recorder(*m_doc);
    m_doc->GetCommLamp().SetDisplay(&recorder);
    QStringList asked;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked << box->text();
            box->button(answer)->click();
        }
    });
    user.start(5);
    auto endSession = [&](bool mayAsk) {
        m_doc->SetRemoteChangeState(0);
        m_doc->GetCommLamp().SetLink(TRUE); // off line, so an idle pass puts it out and repaints
        recorder.states.clear();
        return m_frame->OnQueryEndSession(mayAsk);
    };

    EXPECT_FALSE(endSession(true));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.front(), QStringLiteral("Save changes to Untitled?"));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(recorder.states.empty()) << "no shut-down pass for a session that goes on";
    EXPECT_FALSE(HeartbeatWithoutPause(*m_app));

    answer = QMessageBox::No;
    EXPECT_TRUE(endSession(true));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(recorder.states, std::vector<int>{2});
    EXPECT_EQ(m_doc->GetRemoteChangeState(), 0) << "restored after the pass";
    EXPECT_TRUE(HeartbeatWithoutPause(*m_app));
    m_doc->GetCommLamp().SetDisplay(m_frame->StatusBar());
}

// The session manager of this desktop lets no program ask: its request to end the session
// runs the shut-down pass in the forced state without a question.
TEST_F(MainFrameTest, SessionEndWithoutLeaveToAskRunsTheShutDownPassAtOnce)
{
    auto* session = qApp->findChild<QSessionManager*>();
    ASSERT_NE(session, nullptr);
    m_doc->CreateUnit(1, TRUE);
    m_doc->SetModifiedFlag(TRUE);
    StateRecorder recorder(*m_doc);
    m_doc->GetCommLamp().SetDisplay(&recorder);
    m_doc->GetCommLamp().SetLink(TRUE);
    int questions = 0;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++questions;
            box->button(QMessageBox::Cancel)->click();
        }
    });
    user.start(5);
    m_doc->SetRemoteChangeState(0);
    emit qApp->commitDataRequest(*session);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(recorder.states, std::vector<int>{2});
    EXPECT_EQ(m_doc->GetRemoteChangeState(), 0) << "restored after the pass";
    EXPECT_TRUE(HeartbeatWithoutPause(*m_app));
    m_doc->GetCommLamp().SetDisplay(m_frame->StatusBar());
}

TEST_F(CleanProfileTest, SplashShowsWhileTheProgramStartsAndClosesItself)
{
    CMiraApp app;
    ASSERT_TRUE(app.InitInstance({}));
    QSplashScreen* splash = app.MainFrame()->Splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    // Its close is already scheduled; nobody has to remember to take it down.
    const auto timers = splash->findChildren<QTimer*>();
    EXPECT_TRUE(std::any_of(timers.begin(), timers.end(), [](QTimer* t) {
        return t->isActive() && t->isSingleShot() && t->interval() == CMiraApp::kSplashMs;
    }));
    app.ExitInstance();
}

class TextListener : public IInplaceEditListener
{
public:
    void OnInplaceEditText(QString* text) override { texts.push_back(*text); }
    std::vector<QString> texts;
};

TEST(InplaceEdit, EnterKeepsTheTextEscCancelsAndBothNotifyTheOwner)
{
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    CInplaceEdit edit;
    ASSERT_TRUE(edit.Create(QRect(10, 10, 120, 22), &owner));
    EXPECT_FALSE(edit.isVisible());
    TextListener listener;
    edit.SetListener(&listener);
    std::vector<unsigned> notified;
    QObject::connect(&edit, &CInplaceEdit::editDone, [&](unsigned message) { notified.push_back(message); });

    edit.Start(QRect(10, 10, 120, 22), QStringLiteral("Vocal"));
    EXPECT_TRUE(edit.isVisible());
    edit.setText(QStringLiteral("Lead vocal"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &enter);
    EXPECT_FALSE(edit.isVisible());

    edit.Start(QRect(10, 10, 120, 22), QStringLiteral("Choir"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &escape);

    // Esc hands the listener nothing: a cancelled rename must not write an empty name.
    EXPECT_EQ(listener.texts, (std::vector<QString>{QStringLiteral("Lead vocal")}));
    EXPECT_EQ(notified, (std::vector<unsigned>{UM_INPLACEEDITDONE, UM_INPLACEEDITDONE}));
    EXPECT_TRUE(edit.text().isEmpty());
}

} // namespace
