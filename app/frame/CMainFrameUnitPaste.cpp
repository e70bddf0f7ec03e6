// The main frame's side of pasting a whole unit: the Unit menu's "Paste from the Clipboard",
// which the unit views answer first, and the question and messages around the paste.
#include "CMainFrame.h"

#include "CCmdUI.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CUnitView.h"
#include "CommandIds.h"
#include "PasteRefusalText.h"
#include "UiHelpers.h"

#include <QDockWidget>
#include <QMessageBox>

void CMainFrame::RegisterUnitPasteCommand()
{
    // Nobody in the unit views took it: the unit's slot.
    AddCommand(
        ID_UNIT_PASTE, [this] { PasteUnit(0, nullptr); },
        [this](CCmdUI& state) { state.Enable(m_document->CanPasteUnit(nullptr)); });
}

bool CMainFrame::OfferToUnitViews(int id)
{
    if (id != ID_UNIT_PASTE || !m_unitBar)
        return false;
    for (CUnitView* view : m_unitBar->findChildren<CUnitView*>()) {
        if (view->OnCmdMsg(id))
            return true;
    }
    return false;
}

bool CMainFrame::UpdateFromUnitViews(CCmdUI& state)
{
    if (state.GetID() != ID_UNIT_PASTE || !m_unitBar)
        return false;
    for (CUnitView* view : m_unitBar->findChildren<CUnitView*>()) {
        if (view->OnUpdateCmdUI(state))
            return true;
    }
    return false;
}

void CMainFrame::PasteUnit(int slot, const IClipboardData* data)
{
    PasteResult result = m_document->CheckPasteUnit(data);
    if (result == PasteResult::Done) {
        const QString question = tr("You will copy data to Unit(ID = %1).\nAre you sure?").arg(slot + 1);
        if (QMessageBox::question(MessageBoxParent(this), CMiraApp::ApplicationTitle(), question, QMessageBox::Ok | QMessageBox::Cancel)
            != QMessageBox::Ok)
            return;
        result = m_document->PasteUnit(slot, data);
    }
    const QString refusal = PasteRefusalText(result, PasteTarget::Unit);
    if (!refusal.isEmpty())
        m_app.ShowError(refusal);
}
