/*
 * Keeps the base flow element's rectangle and selection flag and answers point tests; the unit's
 * own element classes override the other methods.
 */
#include "CFlowWnd.h"

IMPLEMENT_DYNCREATE(CFlowWnd, CObject)

CFlowWnd::CFlowWnd() = default;

CFlowWnd::~CFlowWnd() = default;

BOOL CFlowWnd::PtInRect(int x, int y) const
{
    return ::PtInRect(m_rect, POINT{x, y}) ? TRUE : FALSE;
}

RECT* CFlowWnd::GetRect(RECT* out) const
{
    if (out)
        *out = m_rect;
    return out;
}

int CFlowWnd::SetSelected(BOOL selected)
{
    m_selected = selected;
    return 0;
}
