// The program started as a user starts it, on line with the simulated unit at the far end of a
// loopback TCP connection paced as a line: a start that connects, and File > Open while on line
// with an edit. On an English desktop at 1366x768 and a Japanese one at 1920x1080. Real time,
// every wait bounded.
#include "../link/HardTimeout.h"
#include "AppFixture.h"
#include "CCommStatusDlg.h"
#include "CDeviceMan.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CommandIds.h"
#include "CDataMan.h"
#include "DesktopLanguage.h"
#include "LinkSettings.h"
#include "ScreenSettings.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kSettings = QStringLiteral("Settings");
constexpr int kWaitMs = 30000;

// The user at the desk: notes each window that asks something, in order, and answers it. The
// status window is let go on as soon as it offers its button; a file dialog takes the file
// given (none: Cancel); a question takes the next answer given (none: Cancel).
class DeskUser
{
public:
    DeskUser()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Act(); });
        m_timer.start();
    }

    QStringList asked; // "file dialog", or the question's text
    QString fileToPick;
    std::deque<QMessageBox::StandardButton> answers;

private:
    void Act()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            asked << QStringLiteral("file dialog");
            if (fileToPick.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(fileToPick);
            QMetaObject::invokeMethod(dialog, "accept");
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            asked << box->text();
            const QMessageBox::StandardButton answer = answers.empty() ? QMessageBox::Cancel : answers.front();
            if (!answers.empty())
                answers.pop_front();
            if (QAbstractButton* button = box->button(answer))
                button->click();
            else
                box->reject();
            return;
        }
        for (QWidget* window : QApplication::topLevelWidgets())
            for (CCommStatusDlg* status : window->findChildren<CCommStatusDlg*>())
                if (status->isVisible() && status->OkButton()->isVisible() && status->OkButton()->isEnabled())
                    status->OkButton()->click();
    }

    QTimer m_timer;
};

class OnLineAtStart : public CleanProfileTest, public ::testing::WithParamInterface<ScreenSetting>
{
protected:
    void SetUp() override
    {
        CleanProfileTest::SetUp();
        m_sim = std::make_unique<UnitSimulator>(std::make_unique<UnitSimResponder>(CUnitSim::Options{}));
        ASSERT_TRUE(m_sim->Start(UnitSimulator::Options{}));
        m_desktop = std::make_unique<DesktopLanguage>(GetParam().japanese);
        m_user = std::make_unique<DeskUser>();
    }

    void TearDown() override
    {
        Exit();
        m_user.reset();
        m_desktop.reset();
        m_sim.reset();
        CleanProfileTest::TearDown();
    }

    QString UnitAddress() const { return QStringLiteral("--connect=127.0.0.1:%1").arg(m_sim->TcpPort()); }

    // Starts the program with the command line given, as a user does; the window at the
    // desktop's size once it shows.
    void Start(const QStringList& arguments)
    {
        m_app = std::make_unique<CMiraApp>();
        m_app->SetSplashEnabled(false);
        m_app->SetMessageSink([this](const QString& text) { m_user->asked << text; });
        ASSERT_TRUE(m_app->InitInstance(arguments));
        m_frame = m_app->MainFrame();
        m_doc = m_app->Document();
        m_frame->setWindowState(Qt::WindowNoState);
        m_frame->setGeometry(QRect(QPoint(0, 0), GetParam().window));
    }

    void Exit()
    {
        if (!m_app)
            return;
        if (m_doc->IsOnline())
            m_doc->Disconnect(TRUE);
        m_app->ExitInstance();
        m_app.reset();
        m_frame = nullptr;
        m_doc = nullptr;
    }

    bool WaitOnLine()
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_doc->IsOnline() && waited.elapsed() < kWaitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
        return m_doc->IsOnline();
    }

    // The unit's setup received on line and saved with "Automatic Connection" on; the program
    // ended.
    void SaveAutoConnectingDocument(const QString& path)
    {
        ASSERT_NO_FATAL_FAILURE(Start({UnitAddress()}));
        ASSERT_TRUE(WaitOnLine()) << Asked();
        Trigger(ID_COMM_DISCONNECT);
        m_frame->OnCommand(ID_COMM_AUTO_CONNECTION);
        ASSERT_TRUE(m_doc->GetAutoConnection());
        ASSERT_TRUE(m_app->SaveDocumentAs(path));
        Exit();
    }

    // What the user was asked, one window a line.
    std::string Asked() const { return m_user->asked.join(QLatin1Char('\n')).toStdString(); }

    void Trigger(int id)
    {
        m_frame->OnIdleUpdateCmdUI();
        QAction* action = m_frame->Menu().Action(id);
        ASSERT_TRUE(action && action->isEnabled()) << id;
        action->trigger();
    }

    // The level monitor as a user sees it: shown, and View > Level Monitor View checked.
    void ExpectLevelMonitorShown()
    {
        QCoreApplication::processEvents();
        m_frame->OnIdleUpdateCmdUI();
        EXPECT_TRUE(m_frame->LevelMonitorBar()->isVisible());
        EXPECT_GT(m_frame->LevelMonitorBar()->height(), 0);
        QAction* item = m_frame->Menu().Action(ID_VIEW_LEVEL_MONITOR);
        EXPECT_TRUE(item->isEnabled());
        EXPECT_TRUE(item->isChecked());
    }

    HardTimeout m_hardTimeout{180s, "a start on line"};
    std::unique_ptr<UnitSimulator> m_sim;
    std::unique_ptr<DesktopLanguage> m_desktop;
    std::unique_ptr<DeskUser> m_user;
    std::unique_ptr<CMiraApp> m_app;
    CMainFrame* m_frame = nullptr;
    CMiraDoc* m_doc = nullptr;
};

} // namespace

// A document that connects by itself, opened from the command line: on line before the window
// shows, with the level monitor, as the same document opened later shows it. Once with the
// unit's address saved in the TCP/IP settings, once with it given on the command line.
TEST_P(OnLineAtStart, ADocumentThatConnectsShowsTheLevelMonitor)
{
    const QString path = TempPath(QStringLiteral("connects.q5t"));
    ASSERT_NO_FATAL_FAILURE(SaveAutoConnectingDocument(path));

    CProfile profile;
    profile.WriteProfileInt(kSettings, QString::fromLatin1(UseStreamSocketKey), 1);
    profile.WriteProfileInt(kSettings, QString::fromLatin1(SocketIpAddressKey), 0x7F000001);
    profile.WriteProfileInt(kSettings, QString::fromLatin1(SocketPortNumberKey), m_sim->TcpPort());
    profile.Sync();
    ASSERT_NO_FATAL_FAILURE(Start({path}));
    ASSERT_TRUE(m_doc->IsOnline()) << Asked();
    ExpectLevelMonitorShown();
    Exit();

    ASSERT_NO_FATAL_FAILURE(Start({path, UnitAddress()}));
    ASSERT_TRUE(m_doc->IsOnline()) << Asked();
    ExpectLevelMonitorShown();
}

// On line with an edit, File > Open asks for the file first; only a file chosen brings the
// question about the edit, and a Cancel in either leaves the edit on both sides and the
// document on line. A recent file asks about the edit before it opens, as a chosen one does.
TEST_P(OnLineAtStart, FileOpenOnLineAsksForTheFileBeforeTheEdit)
{
    const QString other = TempPath(QStringLiteral("other.q5t"));
    ASSERT_NO_FATAL_FAILURE(Start({UnitAddress()}));
    ASSERT_TRUE(WaitOnLine()) << Asked();
    ASSERT_TRUE(m_app->SaveDocumentAs(other));
    CDataMan& store = m_doc->GetUnit()->GetDataMan();
    store.SetParam(27, 0x00C0FE00, PRF_SEND, FALSE);
    ASSERT_TRUE(store.FlushPending());
    ASSERT_TRUE(m_doc->IsBufferEdited());
    const DWORD edited = store.MemoryRecord(0, 27).value;
    auto expectEditKept = [&](const char* after) {
        EXPECT_TRUE(m_doc->IsOnline()) << after;
        EXPECT_TRUE(m_doc->IsBufferEdited()) << after;
        EXPECT_EQ(store.MemoryRecord(0, 27).value, edited) << after;
    };

    // Cancel in the file dialog: nothing asked besides, nothing changed. A user who would
    // have answered the edit's question No is never asked it.
    m_user->answers = {QMessageBox::No};
    ASSERT_NO_FATAL_FAILURE(Trigger(ID_FILE_OPEN));
    EXPECT_EQ(Asked(), "file dialog");
    expectEditKept("the file dialog cancelled");

    // A file chosen: now the question about the edit, and its Cancel keeps everything.
    m_user->asked.clear();
    m_user->answers = {QMessageBox::Cancel};
    m_user->fileToPick = other;
    ASSERT_NO_FATAL_FAILURE(Trigger(ID_FILE_OPEN));
    ASSERT_EQ(m_user->asked.size(), 2) << Asked();
    EXPECT_EQ(m_user->asked[0], QStringLiteral("file dialog"));
    EXPECT_TRUE(m_user->asked[1].contains(QStringLiteral("No.%1").arg(m_doc->GetCurrentMemory())))
        << m_user->asked[1].toStdString();
    expectEditKept("the question about the edit cancelled");

    // The recent file: the same question, before anything is opened.
    m_user->asked.clear();
    m_user->answers = {QMessageBox::Cancel};
    ASSERT_NO_FATAL_FAILURE(Trigger(ID_FILE_MRU_FILE1));
    EXPECT_EQ(m_user->asked.size(), 1) << Asked();
    expectEditKept("the recent file's question cancelled");
}

INSTANTIATE_TEST_SUITE_P(Desktops, OnLineAtStart,
                         ::testing::Values(ScreenSetting{false, QSize(1366, 768)}, ScreenSetting{true, QSize(1920, 1080)}),
                         ScreenSettingName);
