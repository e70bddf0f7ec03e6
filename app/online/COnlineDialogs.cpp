#include "COnlineDialogs.h"

#include "CCommErrorDlg.h"
#include "CCommStandbyDlg.h"
#include "CCommStatusDlg.h"
#include "CDeviceMan.h"
#include "CDeviceTreeView.h"
#include "CDisconnectingDlg.h"
#include "CMiraDoc.h"
#include "CReflectingDlg.h"
#include "CScanPortDlg.h"
#include "CShiftJisText.h"
#include "CWaitLoopScope.h"
#include "UiHelpers.h"
#include "UserMessages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

COnlineDialogs::COnlineDialogs(CMiraDoc& document, CProfile* profile, QWidget* mainWindow)
    : m_document(document), m_profile(profile), m_mainWindow(mainWindow)
{
    // The standby window exists hidden for as long as the link does.
    m_standby = new CCommStandbyDlg(mainWindow);
}

CScanPortDlg* COnlineDialogs::ScanDialog() const { return m_scan; }
CCommStatusDlg* COnlineDialogs::StatusDialog() const { return m_status; }
CCommStandbyDlg* COnlineDialogs::StandbyDialog() const { return m_standby; }

COnlineDialogs::~COnlineDialogs()
{
    for (QDialog* dialog : std::initializer_list<QDialog*>{m_scan, m_disconnecting, m_reflecting, m_standby, m_status})
        delete dialog;
}

void COnlineDialogs::EnableMainWindow(bool enabled)
{
    if (m_mainWindow)
        m_mainWindow->setEnabled(enabled);
}

void COnlineDialogs::ReleaseMainWindow(const QWidget* closing)
{
    // The main window stays off while another of these windows is still up over it: the
    // status window under a standby window that goes, the disconnecting window over a failed
    // run's status window as that closes.
    const QWidget* windows[] = {m_scan, m_disconnecting, m_reflecting, m_standby, m_status};
    for (const QWidget* window : windows)
        if (window && window != closing && window->isVisible())
            return;
    EnableMainWindow(true);
}

void COnlineDialogs::ShowOverMainWindow(QDialog* dialog)
{
    dialog->adjustSize();
    // Before the main window shows (a connection at start-up) it has no place yet: the window
    // stands in the middle of the screen, where the main window will open.
    QRect over;
    if (m_mainWindow && m_mainWindow->isVisible())
        over = m_mainWindow->geometry();
    else if (const QScreen* screen = dialog->screen())
        over = screen->availableGeometry();
    if (over.isValid())
        dialog->move(over.center() - dialog->rect().center());
    EnableMainWindow(false);
    dialog->setEnabled(true); // a child of the main window follows it unless told otherwise
    dialog->show();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString COnlineDialogs::UnitText() const
{
    CDeviceMan* unit = m_document.GetUnit();
    const QString name = unit ? CShiftJisText::ToUnicode(unit->GetUnitName()).trimmed() : QString();
    if (name.isEmpty())
        return CDeviceTreeView::NoNameText();
    return QStringLiteral("%1(ID=%2)").arg(name).arg(1);
}

void COnlineDialogs::ShowMessage(const QString& text)
{
    QMessageBox::warning(MessageBoxParent(m_mainWindow), QCoreApplication::applicationName(), text);
}

void COnlineDialogs::ShowScan()
{
    if (m_scan)
        return;
    m_scan = new CScanPortDlg(m_mainWindow);
    ShowOverMainWindow(m_scan);
}

void COnlineDialogs::SetScanText(const QString& text)
{
    if (m_scan)
        m_scan->SetText(text);
}

BOOL COnlineDialogs::PumpScan()
{
    CWaitLoopScope::PumpMessages();
    return m_scan && m_scan->IsAborted() ? FALSE : TRUE;
}

void COnlineDialogs::CloseScan()
{
    ReleaseMainWindow(m_scan);
    delete m_scan;
}

void COnlineDialogs::ShowDisconnecting()
{
    if (!m_disconnecting)
        m_disconnecting = new CDisconnectingDlg(m_mainWindow);
    ShowOverMainWindow(m_disconnecting);
}

void COnlineDialogs::PumpDisconnecting()
{
    // The caller pumps until the window has been up long enough: wait for events a slice at a
    // time rather than spin a processor for the whole while.
    constexpr int kSliceMs = 10;
    CWaitLoopScope scope;
    QEventLoop slice;
    QTimer::singleShot(kSliceMs, &slice, &QEventLoop::quit);
    slice.exec();
}

void COnlineDialogs::CloseDisconnecting()
{
    ReleaseMainWindow(m_disconnecting);
    delete m_disconnecting;
}

void COnlineDialogs::ShowReflecting()
{
    if (!m_reflecting)
        m_reflecting = new CReflectingDlg(m_mainWindow);
    ShowOverMainWindow(m_reflecting);
}

void COnlineDialogs::PumpReflecting() { CWaitLoopScope::PumpMessages(); }

void COnlineDialogs::EnableMainWindow() { ReleaseMainWindow(m_reflecting); }

void COnlineDialogs::CloseReflecting()
{
    ReleaseMainWindow(m_reflecting);
    delete m_reflecting;
}

BOOL COnlineDialogs::AskRetryAfterFailure()
{
    ShowWhatThePCHolds();
    CCommErrorDlg dialog(m_mainWindow);
    return dialog.exec() == QDialog::Accepted ? TRUE : FALSE;
}

void COnlineDialogs::ShowWhatThePCHolds()
{
    // The send that met the silence may be a step's own (a held key or arrow, a drag): the step
    // is in the PC's data, and its editor shows it only once the step returns, after the window.
    // The window stands over the editors as the PC holds them, so nothing moves at the answer.
    m_document.SendToViews(UM_VALUESCHANGED, 0, 0);
}

void COnlineDialogs::ShowStandby()
{
    if (!m_standby)
        m_standby = new CCommStandbyDlg(m_mainWindow);
    m_standby->ClearDisconnect();
    ShowOverMainWindow(m_standby);
}

BOOL COnlineDialogs::PumpStandby()
{
    CWaitLoopScope::PumpMessages();
    return m_standby && m_standby->IsDisconnectPressed() ? TRUE : FALSE;
}

void COnlineDialogs::PumpPaint()
{
    // Only the repaints the windows have asked for: no input, no timers, so nothing can start
    // another operation in the middle of this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void COnlineDialogs::HideStandby()
{
    if (m_standby && m_standby->isVisible()) {
        ReleaseMainWindow(m_standby);
        m_standby->hide();
    }
}

ICommStatusDialog* COnlineDialogs::OpenStatusDialog()
{
    if (m_status)
        return nullptr;
    CMiraDoc* document = &m_document;
    m_status = new CCommStatusDlg(
        [document]() -> CDataMan* { return document->GetUnit() ? &document->GetUnit()->GetDataMan() : nullptr; },
        UnitText(), m_profile, m_mainWindow);
    ShowOverMainWindow(m_status);
    return m_status;
}

void COnlineDialogs::CloseStatusDialog(ICommStatusDialog* dialog)
{
    if (!m_status || dialog != static_cast<ICommStatusDialog*>(m_status.data()))
        return;
    ReleaseMainWindow(m_status);
    delete m_status;
}
