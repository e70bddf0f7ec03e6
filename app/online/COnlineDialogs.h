#pragma once
#include "ILinkPrompts.h"
#include "IOnlinePrompts.h"

#include <QPointer>

#include <memory>

class CCommStandbyDlg;
class CCommStatusDlg;
class CDisconnectingDlg;
class CMiraDoc;
class CProfile;
class CReflectingDlg;
class CScanPortDlg;
class QDialog;
class QWidget;

// The windows of a connection as Qt dialogs over the main window: the document's (message
// boxes, scanning, disconnecting, reflecting) and the link engine's (error prompt, standby,
// status window). The modeless ones are shown over a disabled main window and pumped by the
// wait loops of their callers.
class COnlineDialogs final : public IOnlinePrompts, public ILinkPrompts
{
public:
    COnlineDialogs(CMiraDoc& document, CProfile* profile, QWidget* mainWindow);
    ~COnlineDialogs() override;

    // IOnlinePrompts
    void ShowMessage(const QString& text) override;
    void ShowScan() override;
    void SetScanText(const QString& text) override;
    BOOL PumpScan() override;
    void CloseScan() override;
    void ShowDisconnecting() override;
    void PumpDisconnecting() override;
    void CloseDisconnecting() override;
    void ShowReflecting() override;
    void PumpReflecting() override;
    void EnableMainWindow() override;
    void CloseReflecting() override;

    // ILinkPrompts
    BOOL AskRetryAfterFailure() override;
    void ShowStandby() override;
    BOOL PumpStandby() override;
    void HideStandby() override;
    ICommStatusDialog* OpenStatusDialog() override;
    void CloseStatusDialog(ICommStatusDialog* dialog) override;
    void PumpPaint() override;

    CScanPortDlg* ScanDialog() const;
    CCommStatusDlg* StatusDialog() const;
    CCommStandbyDlg* StandbyDialog() const;

private:
    void ShowWhatThePCHolds();
    void ShowOverMainWindow(QDialog* dialog);
    void EnableMainWindow(bool enabled);
    // Gives the main window back when closing is the last of these windows up over it.
    void ReleaseMainWindow(const QWidget* closing);
    QString UnitText() const;

    CMiraDoc& m_document;
    CProfile* m_profile;
    QPointer<QWidget> m_mainWindow;
    QPointer<CScanPortDlg> m_scan;
    QPointer<CDisconnectingDlg> m_disconnecting;
    QPointer<CReflectingDlg> m_reflecting;
    QPointer<CCommStandbyDlg> m_standby;
    QPointer<CCommStatusDlg> m_status;
};
