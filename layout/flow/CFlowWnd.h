#pragma once
#include "CObject.h"
#include "DropEffect.h"
#include "WinGeometry.h"
#include "WinTypes.h"

#include <string>

class CCmdUI;
class QMimeData;
class QPainter;
class QWidget;

// The kind of a processing block, as the unit's factories name it.
using ElementType = int;

// Where an arrow key moves the selection of the diagram.
enum SelectionMove : int
{
    MOVE_RIGHT = 0,
    MOVE_LEFT = 1,
    MOVE_DOWN = 2,
    MOVE_UP = 3,
};

// The drawing element of one unit in the signal-flow view. Not a window: it knows its
// rectangle in the view's logical (unscrolled) coordinates, whether it is the view's selected
// element and the view that hosts it. The base declares everything the view asks of an
// element, with neutral answers; the unit's own element class draws the diagram and does the
// work. Coordinates passed in are view-logical pixels.
class CFlowWnd : public CObject
{
    DECLARE_DYNCREATE(CFlowWnd)

public:
    CFlowWnd();
    ~CFlowWnd() override;
    CFlowWnd(const CFlowWnd&) = delete;
    CFlowWnd& operator=(const CFlowWnd&) = delete;

    BOOL IsSelected() const { return m_selected; }
    // Left and top edges inside, right and bottom outside.
    BOOL PtInRect(int x, int y) const;
    RECT* GetRect(RECT* out) const;
    void SetHostView(QWidget* view) { m_hostView = view; }
    QWidget* GetHostView() const { return m_hostView; }

    // --- selection and hit test -----------------------------------------------------------
    virtual void InvalidateSelection() {}
    virtual void ClickAt(int /*x*/, int /*y*/) {}
    // Leaves channel and part as the caller set them when nothing is hit.
    virtual void HitTest(int /*x*/, int /*y*/, int* /*channel*/, int* /*part*/) {}
    virtual void GetSelectionRect(RECT* /*out*/) {}
    virtual void GetSelection(int* /*channel*/, int* /*part*/) {}
    virtual void OnDoubleClick() {}
    virtual void MoveSelection(int /*direction*/) {}
    virtual void OpenSelectedBlockEditors() {}
    virtual int SetSelected(BOOL selected);
    virtual void SelectChannel(int /*channel*/) {}
    virtual void OnEnterKey() {}
    virtual ElementType GetBlockKind(int /*channel*/, int /*part*/) { return 0; }
    virtual POINT GetBlockPoint(int /*channel*/, ElementType /*kind*/) { return POINT{}; }
    virtual BOOL IsShowingStoredMemory() { return FALSE; }

    // --- naming ---------------------------------------------------------------------------
    virtual void ApplyName(const std::string& /*text*/) {}
    virtual void BeginRename() {}
    virtual BOOL IsEditing() { return FALSE; }
    virtual BOOL CanRename() { return FALSE; }
    // The in-place name editor's own edit commands, while a rename runs.
    virtual void EditUndo() {}
    virtual void EditCut() {}
    virtual void EditCopy() {}
    virtual void EditPaste() {}

    // --- grouping, links and configuration ------------------------------------------------
    virtual void JoinGroup(int /*group*/) {}
    virtual void NewGroup(int /*mode*/) {}
    virtual void EnableStereoLink() {}
    virtual void DisableStereoLink() {}
    virtual void OnUnitConfigured() {}
    virtual void EditXoverConfiguration() {}
    virtual void OnXoverConfigured() {}
    virtual void OnUnitReconfigured() {}
    // 7: a unit type that has neither contact inputs nor contact outputs.
    virtual int GetUnitType() { return 7; }

    // --- context menus --------------------------------------------------------------------
    virtual void OnContextMenu(int /*x*/, int /*y*/) {}
    virtual void OnUnitContextMenu(int /*x*/, int /*y*/) {}

    // --- drawing --------------------------------------------------------------------------
    virtual void Draw(QPainter* /*painter*/, BOOL /*showSelection*/) {}
    // Places the element from top down; answers the height it takes (0: none).
    virtual int Layout(int /*top*/) { return 0; }
    virtual void InvalidateMatrix() {}
    virtual void InvalidateAutomixGroup(int /*input*/) {}
    virtual void InvalidateCompLabel(int /*input*/) {}
    virtual void InvalidateDelayColumn(int /*output*/) {}
    virtual void InvalidateNames() {}
    virtual void OnMemoryFlagsChanged(int /*memory*/) {}
    virtual void UpdateLevelLamps(QPainter* /*painter*/) {}
    virtual void UpdateModuleStatus(QPainter* /*painter*/) {}

    // --- unit options ---------------------------------------------------------------------
    virtual void EditContactInputs() {}
    virtual void EditContactOutputs() {}
    virtual void ShowVersion() {}
    virtual void EditPanelLock() {}
    virtual void SaveUnitTemplate() {}
    virtual void SaveXoverTemplate() {}

    // --- drag and drop --------------------------------------------------------------------
    virtual BOOL StartDrag(RECT* /*start*/) { return FALSE; }
    virtual DROPEFFECT DragOver(const QMimeData* /*data*/, DWORD /*keyState*/, int /*x*/, int /*y*/) { return DROPEFFECT_NONE; }
    virtual BOOL Drop(const QMimeData* /*data*/, DROPEFFECT /*effect*/, int /*x*/, int /*y*/) { return FALSE; }

    // --- editing commands and their states ------------------------------------------------
    // The states leave the command untouched; the view disables a command itself when no
    // element is selected.
    virtual void UpdateNewGroupSameValue(CCmdUI* /*cmdUI*/) {}
    virtual void UpdateNewGroupKeepOffset(CCmdUI* /*cmdUI*/) {}
    virtual void UpdateDisableStereoLink(CCmdUI* /*cmdUI*/) {}
    virtual void UpdateEnableStereoLink(CCmdUI* /*cmdUI*/) {}
    virtual void UpdateReleaseCombination(CCmdUI* /*cmdUI*/) {}
    virtual void UpdateSaveXoverTemplate(CCmdUI* /*cmdUI*/) {}
    virtual void Cut() {}
    virtual void Copy() {}
    virtual void Paste(int /*mode*/) {}
    virtual void Clear() {}
    virtual void UpdateCut(CCmdUI* /*cmdUI*/) {}
    virtual void UpdateCopy(CCmdUI* /*cmdUI*/) {}
    virtual void UpdatePaste(CCmdUI* /*cmdUI*/, int /*mode*/) {}
    virtual void UpdateClear(CCmdUI* /*cmdUI*/) {}
    virtual void SetWriteProtect(int /*level*/) {}
    virtual void UpdateWriteProtect(CCmdUI* /*cmdUI*/) {}
    virtual void UpdateXoverCombination(CCmdUI* /*cmdUI*/) {}
    virtual void UpdateXoverSlope(CCmdUI* /*cmdUI*/) {}
    virtual void UpdateNames(CCmdUI* /*cmdUI*/) {}

protected:
    // Set by the element's Layout.
    void SetRect(const RECT& rect) { m_rect = rect; }

private:
    BOOL m_selected = FALSE;
    RECT m_rect;
    QWidget* m_hostView = nullptr;
};
