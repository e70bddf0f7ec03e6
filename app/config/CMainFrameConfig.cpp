// The main frame's configuration commands: creating the unit and changing its configuration
// through the configuration sheet, and saving the unit as a template.
#include "CMainFrame.h"

#include "CCmdUI.h"
#include "CConfigSheetHost.h"
#include "CDev0853.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CMiraDoc.h"
#include "CommandIds.h"
#include "TemplateCommands.h"

#include <QPointer>

void CMainFrame::RegisterConfigCommands()
{
    auto* host = new CConfigSheetHost(this);
    m_document->SetConfigSheetHost(host);
    QPointer<CMiraDoc> document(m_document);
    connect(this, &QObject::destroyed, document, [document] {
        if (document)
            document->SetConfigSheetHost(nullptr);
    });

    // The configuration commands leave the keyboard with the flow view's pane activated last,
    // whether the sheet was finished or cancelled, wherever the user was when choosing them.
    auto focusFlowView = [this] {
        if (CFlowView* view = ActiveFlowView())
            view->setFocus(Qt::OtherFocusReason);
    };
    // The document has one unit slot, unit 1: while it holds a unit the command would do
    // nothing, so it is greyed, as it is for a user level that may not change the configuration.
    auto mayCreate = [this] { return !m_document->HasUnit() && m_document->CanChangeUnitConfiguration(); };
    AddCommand(
        ID_UNIT_CREATE,
        [this, mayCreate, focusFlowView] {
            if (!mayCreate())
                return;
            m_document->CreateUnit(1, FALSE);
            focusFlowView();
        },
        [mayCreate](CCmdUI& state) { state.Enable(mayCreate()); });
    AddCommand(
        ID_UNIT_CHANGE_CONFIGURATION,
        [this, focusFlowView] {
            if (!m_document->CanChangeUnitConfiguration())
                return;
            m_document->ChangeUnitConfiguration(1);
            focusFlowView();
        },
        [this](CCmdUI& state) {
            state.Enable(m_document->HasUnit() && !m_document->IsOnline() && m_document->CanChangeUnitConfiguration()
                         && !m_document->IsShowingStoredMemory());
        });
    // The crossover and the analog/digital changes of the Unit menu and the context menus.
    // The unit's own check covers the user level, a shown stored memory and a connected unit
    // that is not on line. The slopes go with the combination here; only the unit's context
    // menu greys "Slope..." while no output is combined.
    auto mayChangeXover = [this] {
        CDeviceMan* unit = m_document->GetUnit();
        return unit && unit->CanChangeXoverCombination();
    };
    AddCommand(
        ID_XOVER_COMBINATION,
        [this, mayChangeXover, focusFlowView] {
            if (!mayChangeXover())
                return;
            focusFlowView();
            m_document->ChangeXoverCombination(1);
        },
        [mayChangeXover](CCmdUI& state) { state.Enable(mayChangeXover()); });
    AddCommand(
        ID_XOVER_SLOPE,
        [this, mayChangeXover, focusFlowView] {
            if (!mayChangeXover())
                return;
            m_document->ChangeXoverSlopes(1);
            focusFlowView();
        },
        [mayChangeXover](CCmdUI& state) { state.Enable(mayChangeXover()); });
    // "Release Combination" asks the block selected in the flow view whether it may; carried
    // out, it only finds the link groups' ranges again. No menu carries it.
    auto releaseState = [this](CCmdUI& state) {
        if (CFlowWnd* element = SelectedFlowElement())
            element->UpdateReleaseCombination(&state);
        else
            state.Enable(FALSE);
    };
    AddCommand(
        ID_XOVER_RELEASE,
        [this, releaseState, focusFlowView] {
            CCmdUI state(ID_XOVER_RELEASE);
            releaseState(state);
            if (!state.IsEnabled())
                return;
            focusFlowView();
            m_document->UpdateGroupRanges();
        },
        releaseState);
    // Offered for the unit selected in the flow view, as long as the user may change the unit's
    // configuration.
    auto unitSelected = [this] {
        return SelectedFlowElement() && m_document->CanChangeUnitConfiguration();
    };
    AddCommand(
        ID_UNIT_ANALOG_DIGITAL,
        [this, unitSelected, focusFlowView] {
            if (!unitSelected())
                return;
            focusFlowView();
            m_document->ChangeAnalogDigital(1);
        },
        [unitSelected](CCmdUI& state) { state.Enable(unitSelected()); });
    // The crossover block selected in the flow view: its element type, or 0.
    auto selectedXover = [this]() -> int {
        auto* element = dynamic_cast<CFlow0853*>(SelectedFlowElement());
        if (!element || !element->GetDevice())
            return 0;
        int channel = -1, part = -1;
        element->GetSelection(&channel, &part);
        const ElementType kind = element->GetBlockKind(element->GetEditChannel(), part);
        return IsXoverType(kind) ? kind : 0;
    };
    AddCommand(
        ID_XOVER_SAVE_TEMPLATE,
        [this, selectedXover] {
            const int type = selectedXover();
            if (auto* unit = dynamic_cast<CDev0853*>(m_document->GetUnit()); unit && type)
                SaveXoverTemplate(this, *unit, type, m_document->AppSettings());
        },
        [selectedXover](CCmdUI& state) { state.Enable(selectedXover() != 0); });
    AddCommand(
        ID_UNIT_SAVE_TEMPLATE,
        [this] {
            if (auto* unit = dynamic_cast<CDev0853*>(m_document->GetUnit()))
                SaveUnitTemplate(this, *unit, m_document->AppSettings());
        },
        [this](CCmdUI& state) { state.Enable(m_document->IsUnitPresent(FALSE)); });
}
