// The main frame's side of the security settings: Options > Security Settings.
#include "CMainFrame.h"

#include "CCmdUI.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CSecuritySettingsDlg.h"
#include "CommandIds.h"
#include "UserMessages.h"

void CMainFrame::RegisterSecurityCommands()
{
    AddCommand(
        ID_SECURITY_SETTINGS,
        [this] {
            // Without a unit there is no word, no store levels and no block to edit.
            if (!m_document->HasUnit())
                return;
            CSecuritySettingsDlg::Values values;
            values.protectionWord = m_document->GetProtectionWord();
            m_document->GetStoreLevels(-1, values.storeLevels.data());
            values.password = m_document->GetAdminPasswordBlock();
            // Any user level below administrator opens the dialog in its operator form. A new
            // password takes its iteration count from the profile.
            CSecuritySettingsDlg dialog(values, m_document->GetUserLevel() < IUnitDocument::kAdministrator,
                                        CAdminPassword::IterationsSetting(m_app.Profile()), this);
            // The unit is checked again after the modal dialog returns, before anything is
            // written.
            if (dialog.exec() != QDialog::Accepted || !m_document->HasUnit())
                return;
            const CSecuritySettingsDlg::Values result = dialog.GetValues();
            m_document->SetProtectionWord(-1, result.protectionWord);
            m_document->SetStoreLevels(-1, result.storeLevels.data());
            // The block is written only when it changed, so an unchanged password leaves its
            // records as they are.
            if (!(result.password == values.password))
                m_document->SetAdminPasswordBlock(-1, result.password);
            // Any accepted dialog marks the document modified and sends UM_MEMORYCHANGED, even
            // when no value differs.
            m_document->SetModifiedFlag(TRUE);
            SendMessage(UM_MEMORYCHANGED, 0);
        },
        [this](CCmdUI& state) { state.Enable(m_document->HasUnit()); });
}
