// The views of the unit layout in the main window, and the commands the frame carries for them.
#include "CCmdUI.h"
#include "CLayoutDocument.h"
#include "CMainFrame.h"
#include "CMiraDoc.h"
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
