#pragma once
#include "CObject.h"
#include "WinGeometry.h"
#include "WinTypes.h"

class QPainter;
class QWidget;

// The drawing element of one unit slot in the unit view and in the level monitor. Not a
// window: it knows its rectangle in the view's logical (unscrolled) coordinates and whether
// it is the view's selected element. The view owns its elements (CUnitWndArray, indexed by
// unit ID - 1), sets each element's cell rectangle before the first paint and on every
// resize, draws them from its paint handler and does the hit tests on its own cells.
class CUnitWnd : public CObject
{
    DECLARE_DYNCREATE(CUnitWnd)

public:
    CUnitWnd();
    ~CUnitWnd() override;
    CUnitWnd(const CUnitWnd&) = delete;
    CUnitWnd& operator=(const CUnitWnd&) = delete;

    // Opens the unit's own settings dialog over parent.
    virtual void OpenSettings(QWidget* /*parent*/) {}
    // x and y in the view's logical coordinates.
    virtual void OnContextMenu(int /*x*/, int /*y*/, QWidget* /*view*/) {}
    // The painter is already translated for the view's scroll position.
    virtual void Draw(QPainter* /*painter*/) {}
    virtual void SetRect(int left, int top, int right, int bottom);
    virtual RECT* GetRect(RECT* out) const;
    // Repaints the element's visible area in view when the flag changes. A view that scrolls
    // (a QAbstractScrollArea) has the area moved by its scroll position and repainted in its
    // viewport.
    virtual void SetSelected(BOOL selected, QWidget* view);
    // Redraws only what changes with the unit's readings (levels, lamps).
    virtual void DrawLevels(QPainter* /*painter*/) {}

    BOOL IsSelected() const { return m_selected; }

private:
    BOOL m_selected = FALSE;
    RECT m_rect;
};
