// The main frame's side of connecting: the dialogs of a connection and the link commands.
#include "CMainFrame.h"

#include "CCommSettingsDlg.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "COnlineDialogs.h"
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

void CMainFrame::OnOnlineCommand(int id)
{
    switch (id) {
    case ID_COMM_CONNECT: m_document->Connect(1); break;
    case ID_COMM_BULK_SEND: m_document->Connect(2); break;
    case ID_COMM_BULK_RECEIVE: m_document->Connect(3); break;
    case ID_COMM_DISCONNECT:
        if (m_document->CheckEditedBuffer())
            m_document->Disconnect(FALSE);
        break;
    case ID_COMM_SETTINGS: {
        CCommSettingsDlg dialog(m_document->GetCommSettings(), m_app.Profile(), this);
        if (dialog.exec() == QDialog::Accepted)
            m_document->SetCommSettings(dialog.Values());
        break;
    }
    case ID_COMM_TCPIP_SETTINGS: RunTcpIpSettingsDialog(m_app.Profile(), this); break;
    default: break;
    }
}
