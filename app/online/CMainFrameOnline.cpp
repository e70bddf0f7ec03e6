// The main frame's side of connecting: the dialogs of a connection and the link commands.
#include "CMainFrame.h"

#include "CCommSettingsDlg.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "COnlineDialogs.h"
#include "CCmdUI.h"
#include "CommandIds.h"

#include <QPointer>

void CMainFrame::AttachOnlineDialogs()
{
    m_onlineDialogs = std::make_shared<COnlineDialogs>(*m_document, &m_app.Profile(), this);
    m_document->SetOnlinePrompts(m_onlineDialogs.get());
    m_document->SetLinkPrompts(m_onlineDialogs.get());
    // The document may outlive this window: it must not keep pointing at its dialogs.
    QPointer<CMiraDoc> document(m_document);
    connect(this, &QObject::destroyed, document, [document] {
        if (document) {
            document->SetOnlinePrompts(nullptr);
            document->SetLinkPrompts(nullptr);
        }
    });
}

void CMainFrame::RegisterOnlineCommands()
{
    // Connecting and sending need a unit to send; receiving makes one; none of them while a
    // stored memory is shown read-only; disconnecting needs the link.
    auto offlineWithUnit = [this](CCmdUI& state) {
        state.Enable(m_document->HasUnit() && !m_document->IsOnline() && !m_document->IsShowingStoredMemory());
    };
    AddCommand(ID_COMM_CONNECT, [this] { m_document->Connect(CONNECT_CHOOSE); }, offlineWithUnit);
    AddCommand(ID_COMM_BULK_SEND, [this] { m_document->Connect(CONNECT_SEND_ALL); }, offlineWithUnit);
    AddCommand(ID_COMM_BULK_RECEIVE, [this] { m_document->Connect(CONNECT_RECEIVE_ALL); }, [this](CCmdUI& state) {
        state.Enable(!m_document->IsOnline() && !m_document->IsShowingStoredMemory());
    });
    AddCommand(
        ID_COMM_DISCONNECT,
        [this] {
            if (m_document->CheckEditedBuffer())
                m_document->Disconnect(FALSE);
        },
        [this](CCmdUI& state) { state.Enable(m_document->IsOnline()); });
    AddCommand(ID_COMM_SETTINGS, [this] {
        // The unit's own copy is what the dialog starts from.
        m_document->TakeCommSettingsFromUnit();
        CCommSettingsDlg dialog(m_document->GetCommSettings(), m_app.Profile(), this);
        if (dialog.exec() == QDialog::Accepted)
            m_document->ApplyCommSettings(dialog.Values());
    });
    AddCommand(ID_COMM_TCPIP_SETTINGS, [this] {
        // The user's own choice ends a unit address given for the run.
        if (RunTcpIpSettingsDialog(m_app.Profile(), this))
            m_document->EndSessionSocket();
    });
    AddCommand(
        ID_COMM_AUTO_CONNECTION,
        [this] {
            m_document->SetAutoConnection(!m_document->GetAutoConnection());
            m_document->SetModifiedFlag(TRUE);
        },
        [this](CCmdUI& state) {
            if (!m_document->HasUnit())
                m_document->SetAutoConnection(FALSE);
            state.Enable(m_document->HasUnit());
            state.SetCheck(m_document->GetAutoConnection());
        });
}
