// When the commands' states are brought up to date: at every idle pass (CMiraApp::OnIdle), and
// in between after each thing that can change them (a document message, a change of the
// clipboard, the user's input, a menu about to open), once the events now waiting are handled,
// so that a menu or a shortcut never acts on a state older than the event before it.
#include "CMainFrame.h"

#include "CMainMenu.h"
#include "UserMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QMenu>
#include <QTimer>

namespace {

// The user's input anywhere in the program: a selection, a drop or a typed change may follow.
class CInputWatcher : public QObject
{
public:
    CInputWatcher(CMainFrame* frame) : QObject(frame), m_frame(frame) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyRelease:
        case QEvent::Drop:
        case QEvent::FocusIn:
            m_frame->ScheduleCommandUpdate();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CMainFrame* m_frame;
};

} // namespace

void CMainFrame::WatchForCommandChanges()
{
    m_commandUpdate = new QTimer(this);
    m_commandUpdate->setSingleShot(true);
    m_commandUpdate->setInterval(0);
    connect(m_commandUpdate, &QTimer::timeout, this, &CMainFrame::OnIdleUpdateCmdUI);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &CMainFrame::ScheduleCommandUpdate);
    for (int i = 0; i < m_menu->TopLevelMenuCount(); ++i)
        connect(m_menu->TopLevelMenu(i), &QMenu::aboutToShow, this, &CMainFrame::OnIdleUpdateCmdUI);
    qApp->installEventFilter(new CInputWatcher(this));
}

void CMainFrame::ScheduleCommandUpdate()
{
    if (m_commandUpdate && !m_updatingCommands)
        m_commandUpdate->start();
}

bool CMainFrame::ChangesCommands(unsigned message)
{
    switch (message) {
    // What the link brings at every poll, and questions the frame answers.
    case UM_HEARTBEAT:
    case UM_COMMACTIVITY:
    case UM_LEVELSRECEIVED:
    case UM_FANSTATUSRECEIVED:
    case UM_NOMSTATUSRECEIVED:
    case UM_DUCKERSTATUSRECEIVED:
    case UM_GATESTATUSRECEIVED:
    case UM_CHANNELSTATUSRECEIVED:
    case UM_FBSDATARECEIVED:
    case UM_MODULESTATUSRECEIVED:
    case UM_INVALIDATEPANES:
    case UM_GETCONTENTSBAR:
    case UM_GETRESPONSEBAR:
        return false;
    default:
        return true;
    }
}
