// The views of the unit layout in the main window, and the commands the frame carries for them.
#include "CCmdUI.h"
#include "CFlowView.h"
#include "CLayoutDocument.h"
#include "CMainFrame.h"
#include "CMiraDoc.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CommandIds.h"
#include "UserMessages.h"

void CMainFrame::CreateLayoutDocument()
{
    m_layoutDocument = std::make_unique<CLayoutDocument>(*m_document, *this);
    // A new title (File > New, Open, Save As) renames the unit tree's root.
    connect(m_document, &CMiraDoc::titleChanged, m_layoutDocument.get(),
            [this] { m_layoutDocument->UpdateAllViews(nullptr, UM_DOCSAVED, nullptr); });
}

void CMainFrame::RegisterLayoutCommands()
{
    for (int n = 1; n <= kMonitorUnitCount; ++n) {
        AddCommand(
            ID_UNIT_MONITOR1 + n - 1,
            [this, n] {
                CCmdUI state(ID_UNIT_MONITOR1 + n - 1);
                m_document->UpdateMonitorUnit(n, state);
                if (state.IsEnabled())
                    m_document->ToggleMonitorUnit(n);
            },
            [this, n](CCmdUI& state) { m_document->UpdateMonitorUnit(n, state); });
    }
}

CFlowView* CMainFrame::ActiveFlowView() const
{
    const CMiraSplitterWnd* splitter = m_subFrame ? m_subFrame->GetSplitter() : nullptr;
    for (int row = 0; splitter && row < splitter->GetRowCount(); ++row) {
        if (auto* view = qobject_cast<CFlowView*>(splitter->GetPane(row)); view && view->IsActivePane())
            return view;
    }
    return qobject_cast<CFlowView*>(m_flowView);
}

CFlowWnd* CMainFrame::SelectedFlowElement() const
{
    const CFlowView* view = ActiveFlowView();
    return view ? view->GetSelectedElement() : nullptr;
}

bool CMainFrame::ActsOnSelectedUnit(int id)
{
    // The commands the frame carries for the diagram's selected unit; those of its blocks
    // ask the element themselves, and Create New Unit needs none.
    switch (id) {
    case ID_UNIT_CHANGE_CONFIGURATION:
    case ID_UNIT_SAVE_TEMPLATE:
    case ID_UNIT_NAMES:
    case ID_XOVER_COMBINATION:
    case ID_XOVER_SLOPE:
    case ID_UNIT_CONTACT_INPUT:
    case ID_UNIT_CONTACT_OUTPUT:
    case ID_UNIT_VERSION:
    case ID_UNIT_PROTECT:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_PRINT_PDF:
        return true;
    default:
        return false;
    }
}
