#pragma once
#include "ConnectionMode.h"
#include "IClipboard.h"
#include "WinTypes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CCmdUI;
class QMimeData;
class CDeviceMan;
class CUndoHistory;

// A view of the document (flow view, unit view, unit tree): it hears the document's update
// hints (the hint object is the unit, or null) and the messages sent to every view.
class ILayoutView
{
public:
    virtual ~ILayoutView() = default;
    virtual void OnUpdate(ILayoutView* sender, int hint, CDeviceMan* unit) = 0;
    virtual std::intptr_t OnViewMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

// What the views of the unit layout need of the document. The application's document
// answers through an adapter; tests give a fake. Commands that belong to the main frame's
// routing (creating a unit, the dialogs of other features) go through RouteCommand, so every
// path runs the same checks.
class ILayoutDocument
{
public:
    virtual ~ILayoutDocument() = default;

    // The unit slots (one: the unit with ID 1). Null for an empty slot.
    virtual int GetUnitSlotCount() const { return 1; }
    virtual CDeviceMan* GetUnitAt(int slot) const = 0;
    // The slot that holds unit, or -1.
    int SlotOfUnit(const CDeviceMan* unit) const
    {
        for (int slot = 0; unit && slot < GetUnitSlotCount(); ++slot) {
            if (GetUnitAt(slot) == unit)
                return slot;
        }
        return -1;
    }
    virtual QString GetTitle() const = 0;

    // The link to the unit is open; connection mode 3 while the whole setup is being received.
    virtual BOOL IsOnline() const = 0;
    virtual int GetConnectionMode() const = 0;
    // Rights of the user level.
    virtual BOOL CanEditNames() const = 0;
    virtual BOOL CanChangeUnitConfiguration() const = 0;
    virtual BOOL CanEditUnit() const = 0;

    virtual CUndoHistory* GetUndoHistory() = 0;
    virtual CUndoHistory* GetRedoHistory() = 0;

    // An update hint to every view but sender (UM_UNITSELECTED and the like).
    virtual void UpdateAllViews(ILayoutView* sender, int hint, CDeviceMan* unit) = 0;
    virtual void AddView(ILayoutView* view) = 0;
    virtual void RemoveView(ILayoutView* view) = 0;

    // The main window's command routing, as the menus of the views use it.
    virtual void RouteCommand(int id) = 0;
    // Fills the command's state as the main window would show it now.
    virtual void UpdateCommand(CCmdUI& state) = 0;
    // Repaints the main window at once (after a selection that opened editors).
    virtual void RepaintMainWindow() {}
    // The unit's data carried by dragged mime data, as the unit reads it; null when none.
    virtual std::unique_ptr<IClipboardData> ClipboardDataFrom(const QMimeData* /*data*/) { return nullptr; }

    // A whole unit pasted into a slot (data null = the clipboard): whether the document would
    // take it now, and the paste itself, which asks the user first and says why when it is
    // refused.
    virtual BOOL CanPasteUnit(const IClipboardData* /*data*/) { return FALSE; }
    virtual void PasteUnit(int /*slot*/, const IClipboardData* /*data*/) {}
    // Tells the user why something asked for could not be done (a refused paste).
    virtual void ShowMessage(const QString& /*text*/) {}
};
