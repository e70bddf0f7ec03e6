/*
 * Keeps one marker for each ordered pair of ways, stores it at CrossIndex and adds it to the
 * plot's points; the markers are rebuilt whenever curves are attached. UpdateCrossPoint places a
 * marker where its two ways' magnitudes cross. A recalculating invalidation, a release and a key
 * step each refresh the markers. Dragging a marker goes through MoveCrossing, while edges and
 * gains use the base plot. OnTimer changes the cursor over markers.
 */
#include "CXoverGraphPlot.h"

#include "CCurveSet.h"
#include "CResponseEngine.h"
#include "CXoverCrossPoint.h"
#include "CXoverCurveSet.h"
#include "CXoverFilterPoint.h"
#include "CXoverMan.h"
#include "ResponseGrid.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

CXoverGraphPlot::CXoverGraphPlot() = default;

CXoverGraphPlot::~CXoverGraphPlot() = default;

// Skips the diagonal: with 3 ways, (0,1)->0, (0,2)->1, (1,0)->2, (1,2)->3, (2,0)->4 and (2,1)->5,
// giving ways*(ways-1) markers.
int CXoverGraphPlot::CrossIndex(int i, int j, int ways)
{
    return i * (ways - 1) + j - (i < j ? 1 : 0);
}

// The inverse of CrossIndex: index 3 with 3 ways gives i = 1 and r = 1; r is not below i, so j =
// 2. ways must be above 1.
void CXoverGraphPlot::CrossPair(int index, int ways, int* i, int* j)
{
    *i = index / (ways - 1);
    const int r = index % (ways - 1);
    *j = r < *i ? r : r + 1;
}

CXoverCurveSet* CXoverGraphPlot::Way(int way) const
{
    // Null for an index out of range or for a curve that is not a crossover way.
    if (way < 0 || way >= static_cast<int>(m_curves.size()))
        return nullptr;
    return dynamic_cast<CXoverCurveSet*>(m_curves[static_cast<std::size_t>(way)]);
}

CXoverCrossPoint* CXoverGraphPlot::GetCrossPoint(int i, int j) const
{
    const int ways = GetWayCount();
    if (i == j || i < 0 || j < 0 || i >= ways || j >= ways)
        return nullptr;
    const int k = CrossIndex(i, j, ways);
    return k < static_cast<int>(m_crossPoints.size()) ? m_crossPoints[static_cast<std::size_t>(k)].get() : nullptr;
}

void CXoverGraphPlot::UpdateCrossPoint(int i, int j)
{
    CXoverCrossPoint* marker = GetCrossPoint(i, j);
    CXoverCurveSet* wayI = Way(i);
    CXoverCurveSet* wayJ = Way(j);
    if (!marker)
        return;
    // Without both engines, or when way j's centre is not below way i's, the marker gets -1 for
    // both frequency and gain.
    double hz = -1.0, value = -1.0;
    CResponseEngine* ei = wayI ? wayI->GetEngine() : nullptr;
    CResponseEngine* ej = wayJ ? wayJ->GetEngine() : nullptr;
    if (ei && ej) {
        const int ci = ResponseGrid::RowOf(wayI->GetBandCenter());
        const int cj = ResponseGrid::RowOf(wayJ->GetBandCenter());
        // Only a way below way i in frequency can cross it between the two band centres.
        if (cj < ci) {
            // When the two centres differ, only one of the orders (i, j) and (j, i) passes the
            // test above, so at most one of the pair's two markers finds a crossing.
            const double crossing = ei->FindMagnitudeCrossing(*ej, cj + 1, ci + 1);
            if (crossing >= 0.0) {
                hz = crossing;
                // The crossing's row is clamped to 0..kRows - 1, so a crossing at the grid's edge
                // still reads a magnitude.
                value = ei->GetMagnitude(std::clamp(ResponseGrid::RowOf(crossing), 0, ResponseGrid::kRows - 1));
            }
        }
    }
    marker->SetFrequencyAndGain(hz, value);
    marker->UpdateHitRects(this);
}

void CXoverGraphPlot::UpdateCrossPoints()
{
    const int ways = GetWayCount();
    // The ways > 1 test keeps CrossPair from dividing by zero.
    for (int k = 0; k < static_cast<int>(m_crossPoints.size()) && ways > 1; ++k) {
        int i = 0, j = 0;
        CrossPair(k, ways, &i, &j);
        UpdateCrossPoint(i, j);
    }
}

BOOL CXoverGraphPlot::Invalidate(BOOL recalc)
{
    if (recalc)
        UpdateCrossPoints();
    return CEQGraphPlot::Invalidate(recalc);
}

int CXoverGraphPlot::DragCursorLines() const
{
    if (m_current->IsCrossPoint())
        return CURSOR_VERTICAL | CURSOR_HORIZONTAL;
    if (m_dragMode != GP_HIT_POINT)
        return 0;
    return m_current->GetDragAxes() == 2 ? CURSOR_HORIZONTAL : CURSOR_VERTICAL;
}

void CXoverGraphPlot::AttachCurvesOf(CEQMan* manager)
{
    std::vector<CCurveSet*> curves;
    for (CCurveSet* curve : manager->GetCurveSets().Elements())
        if (curve)
            curves.push_back(curve);
    AttachCurveSets(curves);
}

void CXoverGraphPlot::AttachCurveSets(const std::vector<CCurveSet*>& curves)
{
    // The remembered selection may belong to the old curves, so it is dropped first.
    m_saved = nullptr;
    CEQGraphPlot::AttachCurveSets(curves);
    m_crossPoints.clear();
    const int ways = GetWayCount();
    // 0 or 1 way gets no marker, 2 ways get 2 and 3 ways get 6. Each marker is also added to
    // m_points, so hit testing and selection see it.
    for (int k = 0; k < ways * (ways - 1); ++k) {
        m_crossPoints.push_back(std::make_unique<CXoverCrossPoint>());
        m_points.push_back(m_crossPoints.back().get());
    }
    UpdateCrossPoints();
    UpdateHitRects();
    Invalidate(FALSE);
}

int CXoverGraphPlot::CrossPointIndex(const CGraphPoint* point) const
{
    for (std::size_t k = 0; k < m_crossPoints.size(); ++k)
        if (m_crossPoints[k].get() == point)
            return static_cast<int>(k);
    return -1;
}

bool CXoverGraphPlot::CrossEdges(const CXoverCrossPoint* marker, CXoverFilterPoint** low, CXoverFilterPoint** high,
                                 int* i, int* j) const
{
    const int k = CrossPointIndex(marker);
    if (k < 0 || GetWayCount() < 2)
        return false;
    // The low edge comes from way j and the high edge from way i. The result is false when either
    // way lacks that edge or the edge is not a crossover edge.
    CrossPair(k, GetWayCount(), i, j);
    CXoverCurveSet* wayI = Way(*i);
    CXoverCurveSet* wayJ = Way(*j);
    *low = wayJ ? dynamic_cast<CXoverFilterPoint*>(wayJ->GetLowPassPoint(-1)) : nullptr;
    *high = wayI ? dynamic_cast<CXoverFilterPoint*>(wayI->GetHighPassPoint(-1)) : nullptr;
    return *low && *high;
}

int CXoverGraphPlot::OnTimer(int id)
{
    // A remembered point that left the graph (its manager went) is not given back.
    if (m_saved && std::find(m_points.begin(), m_points.end(), m_saved) == m_points.end())
        m_saved = nullptr;
    CGraphPoint* point = HitTestPoint();
    if (!point) {
        // Off a marker again: the point selected before it comes back.
        if (m_saved && hostWindow)
            hostWindow->unsetCursor();
        if (!m_saved)
            return 0;
        CGraphPoint* saved = m_saved;
        m_saved = nullptr;
        SelectPoint(saved);
        return 2;
    }
    // Hovering a marker keeps the earlier selection, unless one is already kept or that selection
    // is itself a marker.
    if (point->IsCrossPoint()) {
        if (hostWindow)
            hostWindow->setCursor(Qt::SizeHorCursor);
        CGraphPoint* before = GetSelectedPoint();
        if (!m_saved && before && !before->IsCrossPoint())
            m_saved = before;
    } else {
        m_saved = nullptr;
        if (hostWindow)
            hostWindow->setCursor(Qt::ArrowCursor);
    }
    return CEQGraphPlot::OnTimer(id);
}

int CXoverGraphPlot::OnLButtonDown(unsigned, int x, int y)
{
    m_cursor = {x, y};
    if (!HitTest(m_cursor))
        return 0;
    CGraphPoint* point = HitTestPoint();
    if (!point)
        return 0;
    if (point->IsCrossPoint()) {
        CXoverFilterPoint* low = nullptr;
        CXoverFilterPoint* high = nullptr;
        int i = 0, j = 0;
        // A marker whose edges cannot be found is not taken. One with either edge locked is taken
        // (1) but is not dragged.
        if (!CrossEdges(static_cast<CXoverCrossPoint*>(point), &low, &high, &i, &j))
            return 0;
        if (!low->CanEdit() || !high->CanEdit())
            return 1;
    } else if (!point->CanEdit()) {
        return 1;
    }
    return BeginPointDrag(point, x, y);
}

int CXoverGraphPlot::DragModeOf(CGraphPoint* point) const
{
    // A marker is always dragged as a whole. Any other point keeps the part that was hit, raised
    // to at least GP_HIT_POINT.
    return point->IsCrossPoint() ? GP_HIT_POINT : std::max<int>(point->HitTest(m_cursor), GP_HIT_POINT);
}

void CXoverGraphPlot::MoveCrossing(int dx)
{
    auto* marker = static_cast<CXoverCrossPoint*>(m_current);
    CXoverFilterPoint* low = nullptr;
    CXoverFilterPoint* high = nullptr;
    int i = 0, j = 0;
    if (!CrossEdges(marker, &low, &high, &i, &j))
        return;
    const double lowBefore = low->GetFrequency(-1), highBefore = high->GetFrequency(-1);
    // Example: edges at 1000 and 1200 Hz give a ratio of 1.2. Dragging left moves the low edge,
    // say to 900 Hz, and the high edge follows to 1080 Hz. A low edge at or below 0 gives a ratio
    // of 1.
    const double ratio = lowBefore > 0.0 ? highBefore / lowBefore : 1.0;
    auto* manager = dynamic_cast<CXoverMan*>(m_manager.Get());
    // Both edge changes go into one undo step. Without a crossover manager they are made with no
    // undo step.
    CUndoHistory* step =
        manager ? manager->BeginUndoStep(manager->GetBlock(), manager->GetElementType(), 0, FALSE) : nullptr;
    // The edge on the side the mouse moves to goes first; the other keeps the ratio to it.
    if (dx < 0) {
        low->MoveFrequencyTo(ValueToPixel(lowBefore, 0.0).x + dx, this);
        high->SetFrequency(low->GetFrequency(-1) * ratio);
    } else {
        high->MoveFrequencyTo(ValueToPixel(highBefore, 0.0).x + dx, this);
        low->SetFrequency(high->GetFrequency(-1) / ratio);
    }
    if (manager)
        manager->EndUndoStep(step);
    // The undo gate closes only when the drag actually changed a frequency.
    if (m_captured && (low->GetFrequency(-1) != lowBefore || high->GetFrequency(-1) != highBefore))
        CloseUndoGateWhileHeld();
    UpdateHitRects();
    UpdateCrossPoint(i, j);
}

int CXoverGraphPlot::OnMouseMove(unsigned flags, int x, int y)
{
    m_cursor = {x, y};
    if (!m_captured || !m_current || (x == m_lastX && y == m_lastY))
        return 0;
    if (m_current->IsCrossPoint()) {
        // Only the horizontal movement counts.
        const int dx = x - m_lastX;
        if (dx != 0) {
            SendResponseChanged();
            MoveCrossing(dx);
            SendResponseChanged();
        }
        // The last position advances even when only y changed, so vertical movement never adds up
        // into a later dx.
        m_lastX = x;
        m_lastY = y;
        Invalidate(FALSE);
        return dx != 0 ? GN_DRAGGED : 0;
    }
    if (m_dragMode == GP_HIT_Q2) {
        auto* edge = dynamic_cast<CXoverFilterPoint*>(m_current);
        double hz = 0.0, now = 0.0, before = 0.0;
        PixelToValue(x, y, &hz, &now);
        PixelToValue(m_lastX, m_lastY, &hz, &before);
        // Eight steps per unit of value: a move of 0.3 units gives trunc(2.4) = 2 steps, and a
        // move below 0.125 units gives none.
        const int delta = static_cast<int>(std::trunc(8.0 * (now - before)));
        const int old = edge ? edge->GetQIndex(1, -1) : 0;
        // m_lastY advances only when the index really changed, so small moves add up until they
        // make a whole step.
        if (edge && delta != 0 && edge->SetQ2Index(old + delta) != old) {
            m_lastY = y;
            CloseUndoGateWhileHeld();
        }
        UpdateHitRects();
        SendResponseChanged();
        Invalidate(FALSE);
        return GN_Q_CHANGED;
    }
    const int code = CEQGraphPlot::OnMouseMove(flags, x, y);
    UpdateHitRects();
    return code;
}

int CXoverGraphPlot::OnLButtonUp(unsigned flags, int x, int y)
{
    // The marker and its edges are found before the base handler takes the release, using the
    // capture state from the drag.
    CGraphPoint* dragged = m_captured ? m_current : nullptr;
    CXoverFilterPoint* low = nullptr;
    CXoverFilterPoint* high = nullptr;
    int i = 0, j = 0;
    const bool marker = dragged && dragged->IsCrossPoint() &&
                        CrossEdges(static_cast<CXoverCrossPoint*>(dragged), &low, &high, &i, &j);
    const int result = CEQGraphPlot::OnLButtonUp(flags, x, y);
    if (marker) {
        // Both edges recalculate their owners, but only the high edge invalidates them.
        low->RecalcOwners();
        high->RecalcOwners();
        high->InvalidateOwners();
    }
    UpdateCrossPoints();
    UpdateHitRects();
    Invalidate(FALSE);
    return result;
}

void CXoverGraphPlot::OnCaptureLost()
{
    // A lost capture ends the drag as a release at the last pointer position.
    OnLButtonUp(0, m_cursor.x, m_cursor.y);
}

int CXoverGraphPlot::OnKeyDown(int key)
{
    CGraphPoint* point = GetSelectedPoint();
    if (!point || point->IsCrossPoint() || point->IsBlockOn(-1))
        return 0;
    const bool edge = dynamic_cast<CXoverFilterPoint*>(point) != nullptr;
    BOOL changed = FALSE;
    int code = 0;
    switch (key) {
    // Frequency and Q keys act only on crossover edges, and gain keys only on other points. The &&
    // keeps the step call from running on the wrong kind of point. PageDown raises Q and PageUp
    // lowers it.
    case Qt::Key_Right: changed = edge && point->FrequencyUp(); code = GN_FREQUENCY_STEPPED; break;
    case Qt::Key_Left: changed = edge && point->FrequencyDown(); code = GN_FREQUENCY_STEPPED; break;
    case Qt::Key_Up: changed = !edge && point->GainUp(); code = GN_GAIN_STEPPED; break;
    case Qt::Key_Down: changed = !edge && point->GainDown(); code = GN_GAIN_STEPPED; break;
    case Qt::Key_PageDown: changed = edge && point->QUp(); code = GN_Q_CHANGED; break;
    case Qt::Key_PageUp: changed = edge && point->QDown(); code = GN_Q_CHANGED; break;
    default: return 0;
    }
    if (!changed)
        return 0;
    UpdateCrossPoints();
    UpdateHitRects();
    point->InvalidateOwners();
    Invalidate(FALSE);
    return code;
}
