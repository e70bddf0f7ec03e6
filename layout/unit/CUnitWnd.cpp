/*
 * Keeps an element's cell rectangle and selected flag, and on a change of the flag repaints only
 * that cell in the view.
 */
#include "CUnitWnd.h"

#include "RectToQt.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

IMPLEMENT_DYNCREATE(CUnitWnd, CObject)

CUnitWnd::CUnitWnd() = default;

CUnitWnd::~CUnitWnd() = default;

void CUnitWnd::SetRect(int left, int top, int right, int bottom)
{
    m_rect = RECT{left, top, right, bottom};
}

RECT* CUnitWnd::GetRect(RECT* out) const
{
    if (out)
        *out = m_rect;
    return out;
}

void CUnitWnd::SetSelected(BOOL selected, QWidget* view)
{
    // Any nonzero value counts as TRUE, so selecting with 5 after TRUE is no change and repaints
    // nothing.
    selected = selected ? TRUE : FALSE;
    if (selected == m_selected)
        return;
    m_selected = selected;
    if (!view)
        return;
    QRect area = ToQRect(m_rect);
    QWidget* target = view;
    if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(view)) {
        // The rectangle is logical; a cell at y 310 under a scroll of 155 is repainted at viewport
        // y 155.
        area.translate(-scrolled->horizontalScrollBar()->value(), -scrolled->verticalScrollBar()->value());
        target = scrolled->viewport();
    }
    target->update(area);
}
