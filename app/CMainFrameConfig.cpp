// The main frame's configuration commands: creating the unit and changing its configuration
// through the configuration sheet, and saving the unit as a template.
#include "CMainFrame.h"

#include "CCmdUI.h"
#include "CConfigSheetHost.h"
#include "CDev0853.h"
#include "CMiraDoc.h"
#include "CommandIds.h"
#include "TemplateCommands.h"

#include <QPointer>

// Gives the document a configuration sheet host and registers the unit, crossover and template
// commands. Each action repeats its enable handler's permission check, so a command that arrives
// while disabled does nothing.
void CMainFrame::RegisterConfigCommands()
{
    auto* host = new CConfigSheetHost(this);
    m_document->SetConfigSheetHost(host);
    QPointer<CMiraDoc> document(m_document);
    // The document can outlive this frame. The QPointer guard clears the host only if the document
    // still exists when the frame is destroyed.
    connect(this, &QObject::destroyed, document, [document] {
        if (document)
            document->SetConfigSheetHost(nullptr);
    });

    // The user level is asked again when the command runs: a refused command does nothing.
    AddCommand(
        ID_UNIT_CREATE,
        [this] {
            if (m_document->CanChangeUnitConfiguration())
                m_document->CreateUnit(1, FALSE);
        },
        [this](CCmdUI& state) {
            // Create is offered only while there is no unit yet and the link is off line.
            state.Enable(!m_document->HasUnit() && !m_document->IsOnline() && m_document->CanChangeUnitConfiguration());
        });
    AddCommand(
        ID_UNIT_CHANGE_CONFIGURATION,
        [this] {
            if (m_document->CanChangeUnitConfiguration())
                m_document->ChangeUnitConfiguration(1);
        },
        [this](CCmdUI& state) {
            // Changing the configuration also needs edit rights, and is refused while stored
            // memory is shown.
            state.Enable(m_document->HasUnit() && !m_document->IsOnline() && m_document->CanEditUnit()
                         && m_document->CanChangeUnitConfiguration() && !m_document->IsShowingStoredMemory());
        });
    // The crossover and the analog/digital changes the unit's context menus route here.
    auto mayChangeXover = [this](CCmdUI& state) {
        CDeviceMan* unit = m_document->GetUnit();
        state.Enable(unit && !m_document->IsOnline() && unit->CanChangeXoverCombination());
    };
    AddCommand(
        ID_XOVER_COMBINATION,
        [this] {
            CDeviceMan* unit = m_document->GetUnit();
            // The action itself checks only the unit's permission. The off-line condition comes
            // from the enable handler alone.
            if (unit && unit->CanChangeXoverCombination())
                m_document->ChangeXoverCombination(1);
        },
        mayChangeXover);
    AddCommand(
        ID_XOVER_SLOPE,
        [this] {
            CDeviceMan* unit = m_document->GetUnit();
            if (unit && unit->CanChangeXoverCombination())
                m_document->ChangeXoverSlopes(1);
        },
        mayChangeXover);
    AddCommand(
        ID_UNIT_ANALOG_DIGITAL,
        [this] {
            if (m_document->CanChangeUnitConfiguration())
                m_document->ChangeAnalogDigital(1);
        },
        [this](CCmdUI& state) {
            state.Enable(m_document->HasUnit() && !m_document->IsOnline() && m_document->CanChangeUnitConfiguration()
                         && !m_document->IsShowingStoredMemory());
        });
    AddCommand(
        ID_UNIT_SAVE_TEMPLATE,
        [this] {
            // Templates are saved only for a CDev0853 unit. For any other unit this command does
            // nothing, even when IsUnitPresent has enabled it.
            if (auto* unit = dynamic_cast<CDev0853*>(m_document->GetUnit()))
                SaveUnitTemplate(this, *unit);
        },
        [this](CCmdUI& state) { state.Enable(m_document->IsUnitPresent(FALSE)); });
}
