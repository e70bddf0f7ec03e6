// The commands the flow view answers: their states and what they do.
#include "CFlowView.h"

#include "CCmdUI.h"
#include "CDeviceMan.h"
#include "CFlowWnd.h"
#include "CommandIds.h"
#include "CUndoHistory.h"

// ---- commands

namespace {

// Each pair of paste IDs maps to one mode from 0 to 3. Any other ID yields -1, which callers treat
// as "not a paste".
int PasteModeOf(int id)
{
    switch (id) {
    case ID_EDIT_PASTE:
    case ID_PASTE_PARAMETERS:
        return 0;
    case ID_PASTE_WITH_GROUP:
    case ID_PASTE_WITH_GROUP_2:
        return 1;
    case ID_PASTE_WITH_PROTECT:
    case ID_PASTE_WITH_PROTECT_2:
        return 2;
    case ID_PASTE_ALL:
    case ID_PASTE_ALL_2:
        return 3;
    default:
        return -1;
    }
}

// These are the IDs this view claims. The protect range covers four IDs starting at
// ID_PROTECT_OFF. The group join range excludes its base and runs from base+1 to
// base+kLinkGroupCount.
bool IsFlowCommand(int id)
{
    switch (id) {
    case ID_STEREO_LINK_ENABLE:
    case ID_STEREO_LINK_DISABLE:
    case ID_GROUP_NEW_SAME_VALUE:
    case ID_GROUP_NEW_KEEP_OFFSET:
    case ID_UNIT_COPY:
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_CLEAR:
        return true;
    default:
        return PasteModeOf(id) >= 0 || (id >= ID_PROTECT_OFF && id <= ID_PROTECT_OFF + 3)
            || (id > ID_GROUP_JOIN_BASE && id <= ID_GROUP_JOIN_BASE + kLinkGroupCount);
    }
}

} // namespace

// The document is dereferenced without a check, so callers need a non-null document. A null
// history counts as nothing to replay.
bool CFlowView::CanReplay(CUndoHistory* history) const
{
    return m_document->CanEditUnit() && history && !history->IsEmpty();
}

bool CFlowView::OnUpdateCmdUI(CCmdUI& state)
{
    const int id = state.GetID();
    // Returning false leaves inactive panes and foreign IDs to other command targets.
    if (!m_active || !IsFlowCommand(id))
        return false;
    // Redo is the document's own: it needs no unit selected here.
    if (id == ID_EDIT_REDO) {
        state.Enable(CanReplay(m_document->GetRedoHistory()));
        return true;
    }
    CFlowWnd* element = GetSelectedElement();
    // With no element selected, every command except redo is disabled but still claimed.
    if (!element) {
        state.Enable(FALSE);
        return true;
    }
    const bool renaming = element->IsEditing();
    // While the element edits a name in place, these four commands stay enabled, and OnCmdMsg
    // sends them to the edit instead of the unit.
    if (renaming && (id == ID_EDIT_UNDO || id == ID_EDIT_CUT || id == ID_EDIT_COPY || id == ID_EDIT_PASTE)) {
        state.Enable(TRUE);
        return true;
    }
    if (id == ID_EDIT_UNDO) {
        state.Enable(CanReplay(m_document->GetUndoHistory()));
        return true;
    }
    if (const int mode = PasteModeOf(id); mode >= 0) {
        element->UpdatePaste(&state, mode);
    } else if (id >= ID_PROTECT_OFF && id <= ID_PROTECT_OFF + 3) {
        element->UpdateWriteProtect(&state);
    } else {
        switch (id) {
        case ID_STEREO_LINK_ENABLE: element->UpdateEnableStereoLink(&state); break;
        case ID_STEREO_LINK_DISABLE: element->UpdateDisableStereoLink(&state); break;
        case ID_GROUP_NEW_SAME_VALUE: element->UpdateNewGroupSameValue(&state); break;
        case ID_GROUP_NEW_KEEP_OFFSET: element->UpdateNewGroupKeepOffset(&state); break;
        case ID_UNIT_COPY: state.Enable(TRUE); break;
        case ID_EDIT_CUT: element->UpdateCut(&state); break;
        case ID_EDIT_COPY: element->UpdateCopy(&state); break;
        case ID_EDIT_CLEAR: element->UpdateClear(&state); break;
        // IsFlowCommand leaves only the group join IDs to reach this default case.
        default: state.Enable(TRUE); break; // joining a group
        }
    }
    // An element's Update method may leave the state unhandled; the command is then disabled, not
    // left as it was.
    if (!state.IsHandled())
        state.Enable(FALSE);
    return true;
}

bool CFlowView::OnCmdMsg(int id)
{
    if (!m_active || !IsFlowCommand(id))
        return false;
    // A command runs only while its own state allows it (a menu may be older than the state).
    // A paste asked for anyway is the element's to refuse: it says why.
    CCmdUI state(id);
    // The state is recomputed at the moment of the command, so a stale menu entry runs nothing the
    // current state forbids.
    OnUpdateCmdUI(state);
    if (id == ID_EDIT_REDO) {
        if (state.IsEnabled()) {
            // Redo moves a step from the redo history into the undo history, then rebuilds the
            // layout because the units may have changed.
            m_document->GetRedoHistory()->Replay(m_document->GetUndoHistory());
            RebuildLayout();
        }
        return true;
    }
    CFlowWnd* element = GetSelectedElement();
    if (!element)
        return true;
    const int pasteMode = PasteModeOf(id);
    // A disabled command stops here, except a paste outside name editing: it falls through so the
    // element can refuse it with its own message.
    if (!state.IsEnabled() && (pasteMode < 0 || element->IsEditing()))
        return true;
    if (element->IsEditing()) {
        switch (id) {
        case ID_EDIT_UNDO: element->EditUndo(); return true;
        case ID_EDIT_CUT: element->EditCut(); return true;
        case ID_EDIT_COPY: element->EditCopy(); return true;
        case ID_EDIT_PASTE: element->EditPaste(); return true;
        default: break;
        }
    }
    if (pasteMode >= 0) {
        element->Paste(pasteMode);
        return true;
    }
    if (id >= ID_PROTECT_OFF && id <= ID_PROTECT_OFF + 3) {
        // For example, ID_PROTECT_OFF+2 sets protect level 2.
        element->SetWriteProtect(id - ID_PROTECT_OFF);
        return true;
    }
    if (id > ID_GROUP_JOIN_BASE && id <= ID_GROUP_JOIN_BASE + kLinkGroupCount) {
        // The group number runs from 1 to kLinkGroupCount, taken from the ID's distance above the
        // base.
        element->JoinGroup(id - ID_GROUP_JOIN_BASE);
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    switch (id) {
    case ID_STEREO_LINK_ENABLE: element->EnableStereoLink(); break;
    case ID_STEREO_LINK_DISABLE: element->DisableStereoLink(); break;
    case ID_GROUP_NEW_SAME_VALUE:
    // Same-value passes 0; keep-offset passes its ID's distance from the same-value ID.
    case ID_GROUP_NEW_KEEP_OFFSET: element->NewGroup(id - ID_GROUP_NEW_SAME_VALUE); break;
    case ID_UNIT_COPY:
        if (CDeviceMan* unit = m_document->GetUnitAt(SlotOf(element)))
            unit->CopyUnit(FALSE, nullptr);
        break;
    case ID_EDIT_UNDO:
        // Undo mirrors redo: a step moves from the undo history into the redo history, then the
        // layout is rebuilt.
        m_document->GetUndoHistory()->Replay(m_document->GetRedoHistory());
        RebuildLayout();
        break;
    case ID_EDIT_CUT: element->Cut(); break;
    case ID_EDIT_COPY: element->Copy(); break;
    case ID_EDIT_CLEAR: element->Clear(); break;
    default: break;
    }
    return true;
}
