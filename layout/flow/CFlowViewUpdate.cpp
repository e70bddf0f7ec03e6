// The flow view hears the document: update hints and the document's messages.
#include "CFlowView.h"

#include "CDeviceMan.h"
#include "CFlowWnd.h"
#include "PaintInvalidNow.h"
#include "UserMessages.h"

// ---- hints and messages

void CFlowView::OnUpdate(ILayoutView* sender, int hint, CDeviceMan* unit)
{
    // A hint the view sent itself is ignored, so a change the view made does not come back to it
    // as a repaint or relayout.
    if (sender == this)
        return;
    // Every hint from another sender repaints the whole viewport before the case work.
    viewport()->update();
    // The unit's slot in the document, or -1 when there is no document; the added and deleted
    // cases check slot >= 0 before using it.
    const int slot = m_document ? m_document->SlotOfUnit(unit) : -1;
    switch (hint) {
    case UM_UNITADDED:
        // The element is created only when the slot has none, so a repeated added hint does not
        // replace an element; the layout is rebuilt only if creation produced one.
        if (slot >= 0 && !GetElement(slot)) {
            CreateElement(slot);
            if (GetElement(slot))
                RebuildLayout();
        }
        if (m_active)
            SelectUnitElement(slot);
        break;
    case UM_UNITSELECTED:
        if (m_active)
            SelectUnitElement(slot);
        break;
    case UM_UNITDELETED:
        if (slot >= 0 && GetElement(slot)) {
            // A rename running on the element being removed is ended before its slot is cleared.
            if (m_renamingElement == GetElement(slot))
                EndRename();
            // The slot is set to null rather than removed, so the other units keep their slot
            // indexes.
            m_elements.SetAt(slot, nullptr);
            RebuildLayout();
        }
        break;
    case UM_DOCLOADED:
        OnInitialUpdate();
        break;
    case UM_OFFLINE:
        RebuildLayout();
        break;
    case UM_UNITCONFIGCHANGED:
        if (CFlowWnd* element = GetElement(slot))
            element->OnXoverConfigured();
        break;
    case UM_UNITIOCHANGED:
        if (CFlowWnd* element = GetElement(slot))
            element->OnUnitConfigured();
        break;
    case UM_UNITRECONFIGURED:
        if (CFlowWnd* element = GetElement(slot))
            element->OnUnitReconfigured();
        break;
    case UM_PARAMETERSCHANGED:
        if (CFlowWnd* element = GetSelectedElement())
            element->InvalidateMatrix();
        break;
    case UM_CONTENTSDELETED:
        // Routed through OnViewMessage, so a hint and a message clear the view the same way.
        OnViewMessage(UM_CONTENTSDELETED, 0, 0);
        break;
    default:
        break;
    }
}

std::intptr_t CFlowView::OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    const auto signedW = static_cast<std::intptr_t>(wParam);
    switch (message) {
    case UM_CONTENTSDELETED: {
        // Taken before the elements are deleted; the viewport is repainted only if there was a
        // unit to clear.
        const bool had = HasUnit();
        EndRename();
        m_elements.DeleteAll();
        // The next document (File > New, Open) starts at the diagram's top left corner.
        ShowFromTheTop();
        if (had)
            viewport()->update();
        return 0;
    }
    case UM_MEMORYCHANGED:
    case UM_MEMORYFLAGSCHANGED:
        // A negative wParam answers -1 before any element is touched.
        if (signedW < 0)
            return -1;
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            // Only the flags message reaches the elements, with wParam as the memory; both
            // messages rebuild the layout.
            if (CFlowWnd* element = GetElement(slot); element && message == UM_MEMORYFLAGSCHANGED)
                element->OnMemoryFlagsChanged(static_cast<int>(signedW));
        }
        RebuildLayout();
        // After the rebuild, the selected element reopens its block editors and redraws its
        // selection.
        if (CFlowWnd* element = GetSelectedElement()) {
            element->OpenSelectedBlockEditors();
            element->InvalidateSelection();
        }
        return 0;
    case UM_LEVELSRECEIVED:
        // Only the lamps whose state changed are repainted, as the readings arrive.
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            if (CFlowWnd* element = GetElement(slot))
                element->UpdateLevelLamps(nullptr);
        }
        PaintInvalidNow(this);
        // The level and status messages answer 1; every other case answers 0.
        return 1;
    case UM_MODULESTATUSRECEIVED:
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            if (CFlowWnd* element = GetElement(slot))
                element->UpdateModuleStatus(nullptr);
        }
        return 1;
    case UM_ONOFFCHANGED:
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            if (CFlowWnd* element = GetElement(slot))
                element->InvalidateDelayColumn(static_cast<int>(signedW));
        }
        return 0;
    case UM_LINKCHANGED:
        if (CFlowWnd* element = GetSelectedElement())
            element->SelectChannel(static_cast<int>(signedW));
        viewport()->update();
        return 0;
    case UM_VALUESCHANGED:
    case UM_GROUPCHANGED:
        // Values written back by undo, a paste or the unit: the diagram shows some of them
        // (protection, links, the automix letters).
        viewport()->update();
        return 0;
    case UM_BLOCKRESTORED: {
        CFlowWnd* element = GetElement(static_cast<int>(signedW));
        if (!element)
            return 0;
        // lParam packs the block kind in bits 16-31 and the channel in bits 0-15; for example
        // 0x00030002 gives kind 3, channel 2.
        const int kind = static_cast<int>((static_cast<std::uintptr_t>(lParam) >> 16) & 0xFFFF);
        const int channel = static_cast<int>(lParam & 0xFFFF);
        // The unit is announced only when its element was not already selected.
        if (!element->IsSelected())
            AnnounceUnit(static_cast<int>(signedW));
        SelectElementOnly(element);
        // The block is selected by clicking its point, as a user click would; then its editors
        // open and focus returns to the view.
        const POINT point = element->GetBlockPoint(channel, kind);
        element->ClickAt(point.x, point.y);
        element->OpenSelectedBlockEditors();
        setFocus(Qt::OtherFocusReason);
        RepaintMainWindow();
        return 0;
    }
    case UM_NAMECHANGED: {
        // Only a negative wParam goes on; lParam is then the 1-based slot, so lParam 1 names slot
        // 0, and 0 or more than the element count answers -1.
        if (signedW >= 0)
            return 0;
        CFlowWnd* element = GetElement(static_cast<int>(lParam) - 1);
        if (lParam < 1 || lParam > m_elements.GetSize() || !element)
            return -1;
        element->InvalidateNames();
        return 0;
    }
    case UM_PROTECTIONCHANGED:
        viewport()->update();
        return 0;
    case UM_ONLINE:
    case UM_KEYLOCKCHANGED:
        // repaint rather than update, so the change is painted at once instead of on the next
        // event loop pass.
        viewport()->repaint();
        return 0;
    case UM_AUTOMIXGROUPCHANGED:
    case UM_COMPMODECHANGED:
        // wParam names the input whose automix group or compressor label each element invalidates.
        for (int slot = 0; slot < m_elements.GetSize(); ++slot) {
            CFlowWnd* element = GetElement(slot);
            if (!element)
                continue;
            if (message == UM_AUTOMIXGROUPCHANGED)
                element->InvalidateAutomixGroup(static_cast<int>(signedW));
            else
                element->InvalidateCompLabel(static_cast<int>(signedW));
        }
        PaintInvalidNow(this);
        return 0;
    case UM_INPLACEEDITDONE:
        EndRename();
        return 0;
    default:
        return 0;
    }
}
