/*
 * Shows a manager's curve sets and their band points, caches the empty graph as an image, and
 * turns mouse, timer and key input into band edits. SetManager detaches from the previous manager,
 * registers with the new one, loads its frequency and value scale and attaches its curves;
 * AttachCurveSets rebuilds m_points from every curve's points. A press on an editable point starts
 * a drag that holds m_captured until OnLButtonUp or OnCaptureLost, and while it is held the global
 * undo flag is turned off after the first change. Changes reach the host through the notify
 * callback and UM_RESPONSECHANGED to the manager's views.
 */
#include "CEQGraphPlot.h"

#include "CCurveSet.h"
#include "CEQMan.h"
#include "CGraphPoint.h"
#include "PlotMapping.h"
#include "UndoGates.h"
#include "UserMessages.h"

#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

CEQGraphPlot::CEQGraphPlot() = default;

CEQGraphPlot::~CEQGraphPlot()
{
    // A graph that goes while a point is held must not leave undo recording off.
    if (m_captured)
        g_bRecordUndo = TRUE;
    DetachAll();
}

void CEQGraphPlot::DetachAll()
{
    // The curves are the manager's: once it went they are gone with it.
    if (CEQMan* manager = m_manager.Get()) {
        for (CCurveSet* curve : m_curves)
            curve->DetachGraph(this);
        manager->RemoveGraph(this);
    }
    // The lists are cleared even when the manager is already gone, so no pointer into its curves
    // stays behind.
    m_curves.clear();
    m_points.clear();
    m_current = nullptr;
}

void CEQGraphPlot::SendNotify(int code, CGraphPoint* point)
{
    if (m_notify)
        m_notify(code, point);
}

void CEQGraphPlot::SendResponseChanged()
{
    if (CEQMan* manager = m_manager.Get())
        manager->SendToDocViews(UM_RESPONSECHANGED, 0, 0);
}

// recalc rebuilds every point's hit rectangles before the repaint; without a host window nothing
// repaints, but TRUE is still returned.
BOOL CEQGraphPlot::Invalidate(BOOL recalc)
{
    if (recalc)
        UpdateHitRects();
    if (hostWindow)
        hostWindow->update();
    return TRUE;
}

// Each point recomputes its coefficients with FALSE; the result is TRUE whatever the points do.
BOOL CEQGraphPlot::UpdatePoints()
{
    for (CGraphPoint* point : m_points)
        point->UpdateCoefficients(FALSE);
    return TRUE;
}

// The accepted area reaches 32 pixels left of the plot and 8 past its other edges, so presses on
// points at an edge still count. Example: with the plot's left at 40, x = 8 is inside and x = 7 is
// not.
BOOL CEQGraphPlot::HitTest(const PlotPoint& p) const
{
    return p.x >= plotRect.left - 32 && p.x < plotRect.right + 8 && p.y >= plotRect.top - 8 &&
           p.y < plotRect.bottom + 8;
}

// Hit rectangles follow the plot's pixel mapping, so each layout rebuilds them.
void CEQGraphPlot::Layout(QWidget* host, const PlotRect& plot)
{
    CGraphFrame::Layout(host, plot);
    UpdateHitRects();
}

void CEQGraphPlot::DrawBackground(QPainter* painter)
{
    QPaintDevice* device = painter->device();
    // Without a host window or a device there is no size to key the cache on, so the frame is
    // drawn directly each time.
    if (!hostWindow || !device) {
        CGraphFrame::Draw(painter);
        return;
    }
    // Every input of the frame drawing goes into the key: window size, plot rectangle, both
    // ranges, step, pixel ratio and scale object. Any change redraws the cache.
    BackgroundKey key;
    key.width = hostWindow->width();
    key.height = hostWindow->height();
    key.plot = plotRect;
    key.minHz = minFrequency;
    key.maxHz = maxFrequency;
    key.bottom = valueBottom;
    key.top = valueTop;
    key.step = valueStep;
    key.ratio = device->devicePixelRatioF();
    key.scale = valueScale;
    if (m_background.isNull() || !(key == m_backgroundKey)) {
        // The image is sized in device pixels and tagged with the ratio so it is drawn at logical
        // 0,0 at full sharpness; the cache painter takes the font and pen so labels match a direct
        // draw.
        m_background = QImage(QSize(key.width, key.height) * key.ratio, QImage::Format_ARGB32_Premultiplied);
        m_background.setDevicePixelRatio(key.ratio);
        m_background.fill(Qt::transparent);
        QPainter cache(&m_background);
        cache.setFont(painter->font());
        cache.setPen(painter->pen());
        CGraphFrame::Draw(&cache);
        m_backgroundKey = key;
    }
    painter->drawImage(QPoint(0, 0), m_background);
}

void CEQGraphPlot::Draw(QPainter* painter)
{
    // Order matters: background, then the curves between the two SelectClip calls, then the points
    // after clipping is off, then the drag overlay on top.
    DrawBackground(painter);
    SelectClip(painter, TRUE, nullptr);
    for (CCurveSet* curve : m_curves)
        curve->Draw(painter, this);
    SelectClip(painter, FALSE, nullptr);
    for (CGraphPoint* point : m_points)
        point->Draw(painter, this, point->GetCurveColour());
    if (m_dragMode != GP_HIT_NONE && m_current) {
        m_current->DrawXor(painter);
        if (const int lines = DragCursorLines())
            DrawCursorLines(painter, m_current->GetFrequency(-1), m_current->GetGain(-1), lines);
    }
}

int CEQGraphPlot::DragCursorLines() const
{
    // Only a point drag draws lines: bit 1 of the point's drag axes gives the vertical line and
    // bit 2 the horizontal; a Q drag gets 0.
    if (m_dragMode != GP_HIT_POINT)
        return 0;
    const int axes = m_current->GetDragAxes();
    return ((axes & 1) ? CURSOR_VERTICAL : 0) | ((axes & 2) ? CURSOR_HORIZONTAL : 0);
}

BOOL CEQGraphPlot::SetValueRange(double bottom, double top, double step)
{
    // Both ends are first held within ±120 dB; the two corrections after this compare against the
    // current range, not the new one, and put the replaced end one step from it.
    bottom = std::clamp(bottom, -120.0, 120.0);
    top = std::clamp(top, -120.0, 120.0);
    if (top > valueTop && top <= valueBottom)
        top = valueBottom + step;
    if (bottom >= top)
        bottom = valueTop - step;
    return CGraphFrame::SetValueRange(bottom, top, step);
}

BOOL CEQGraphPlot::SetValueStep(double step)
{
    // Steps outside 1 to 20 are clamped: 0.5 becomes 1 and 30 becomes 20.
    return CGraphFrame::SetValueStep(std::clamp(step, 1.0, 20.0));
}

void CEQGraphPlot::LoadScale()
{
    const CEQMan* manager = m_manager.Get();
    // Once the manager is gone the scale is left as it is.
    if (!manager)
        return;
    const double low = manager->GetFreqLow();
    const double high = manager->GetFreqHigh();
    // Widest first, so that a new range entirely beside the old one is taken as it is.
    CGraphFrame::SetFrequencyRange(20.0, 20000.0);
    CGraphFrame::SetFrequencyRange(low, high);
    const double bottom = manager->GetScaleBottom(-1);
    const double top = manager->GetScaleTop(-1);
    const double step = manager->GetScaleStep(-1);
    // The frame's setters are called directly, so the manager's stored values skip this class's
    // clamping.
    CGraphFrame::SetValueRange(bottom, top, step);
    CGraphFrame::SetValueStep(step);
    Invalidate(TRUE);
}

void CEQGraphPlot::SetSelectionMode(BOOL on)
{
    // Turning the mode off deselects every shown point first; a repaint is queued only when the
    // mode actually flips.
    if (!on)
        for (CGraphPoint* point : m_points)
            point->SetSelected(FALSE, hostWindow, FALSE);
    const BOOL changed = (selectionMode != 0) != (on != 0);
    CGraphFrame::SetSelectionMode(on);
    if (changed)
        Invalidate(FALSE);
}

void CEQGraphPlot::ForgetManager()
{
    // Unlike DetachAll this never calls into the curves or the manager; it also ends any drag and
    // reopens undo recording, as no release could end that drag any more.
    m_curves.clear();
    m_points.clear();
    m_current = nullptr;
    m_manager = {};
    m_dragMode = GP_HIT_NONE;
    m_captured = FALSE;
    g_bRecordUndo = TRUE;
    Invalidate(FALSE);
}

void CEQGraphPlot::SetManager(CEQMan* manager)
{
    DetachAll();
    m_manager = manager;
    // A null manager leaves the graph detached and empty. Otherwise the scale loads before the
    // curves attach, so the new points' hit rectangles use the new mapping.
    if (!manager)
        return;
    manager->AddGraph(this);
    LoadScale();
    AttachCurvesOf(manager);
}

void CEQGraphPlot::AttachCurvesOf(CEQMan* manager)
{
    // Only the curve set the manager returns for -1 is attached here.
    AttachCurveSet(manager->GetCurveSet(-1));
}

void CEQGraphPlot::AttachCurveSet(CCurveSet* curve)
{
    std::vector<CCurveSet*> curves;
    // A null curve becomes an empty list, which detaches every curve shown.
    if (curve)
        curves.push_back(curve);
    AttachCurveSets(curves);
}

void CEQGraphPlot::AttachCurveSets(const std::vector<CCurveSet*>& curves)
{
    // Old curves are detached before the list is replaced, and m_current is cleared because it may
    // belong to them.
    for (CCurveSet* curve : m_curves)
        curve->DetachGraph(this);
    m_curves = curves;
    m_points.clear();
    m_current = nullptr;
    bool anySelected = false;
    for (CCurveSet* curve : m_curves) {
        curve->AttachGraph(this);
        for (int i = 0; i < curve->GetPointCount(); ++i) {
            CGraphPoint* point = curve->GetPoint(i);
            if (!point)
                continue;
            // Each point is refreshed and given hit rectangles before it is listed; null points
            // are skipped.
            point->Refresh(-1);
            point->UpdateHitRects(this);
            m_points.push_back(point);
            anySelected = anySelected || point->IsSelected();
        }
    }
    // When no point arrives selected, the first one is selected, so a graph that shows any point
    // has a current one.
    if (!anySelected && !m_points.empty())
        SelectPoint(m_points.front());
    Invalidate(FALSE);
}

void CEQGraphPlot::SelectPoint(CGraphPoint* point)
{
    // A null point only tells the host the selection changed to nothing; it deselects nothing.
    if (!point) {
        SendNotify(GN_SELCHANGED, nullptr);
        return;
    }
    if (!selectionMode)
        CGraphFrame::SetSelectionMode(TRUE);
    DeselectOthers(nullptr, point);
    // An already selected point only becomes current, with no reordering and no repaint.
    if (point->IsSelected()) {
        m_current = point;
        return;
    }
    auto it = std::find(m_points.begin(), m_points.end(), point);
    // The point moves to the front of m_points so HitTestPoint finds it first where points
    // overlap; the others keep their order. Example: A, B, C with C selected becomes C, A, B.
    if (it != m_points.end())
        std::rotate(m_points.begin(), it, it + 1);
    point->SetSelected(TRUE, hostWindow, FALSE);
    m_current = point;
    Invalidate(FALSE);
}

void CEQGraphPlot::DeselectOthers(CCurveSet* except, CGraphPoint* exceptPoint)
{
    // A point stays selected when it is exceptPoint or its curve is except; with except null, only
    // points without a curve are spared.
    for (CGraphPoint* point : m_points)
        if (point != exceptPoint && point->GetCurve() != except && point->IsSelected())
            point->SetSelected(FALSE, hostWindow, FALSE);
}

CGraphPoint* CEQGraphPlot::HitTestPoint() const
{
    // Goes by list order, so the point selected last wins an overlap.
    for (CGraphPoint* point : m_points)
        if (point->HitTest(m_cursor) != GP_HIT_NONE)
            return point;
    return nullptr;
}

void CEQGraphPlot::UpdateHitRects()
{
    for (CGraphPoint* point : m_points)
        point->UpdateHitRects(this);
}

int CEQGraphPlot::OnTimer(int)
{
    // Hover selection: 0 when no point is under the cursor, 1 when the point there was already
    // selected (it becomes current), 2 when it was newly selected.
    CGraphPoint* point = HitTestPoint();
    if (!point)
        return 0;
    if (point->IsSelected()) {
        m_current = point;
        return 1;
    }
    SelectPoint(point);
    return 2;
}

int CEQGraphPlot::OnLButtonDown(unsigned, int x, int y)
{
    m_cursor = {x, y};
    // A press outside the widened plot area returns 0 and changes nothing.
    if (!HitTest(m_cursor))
        return 0;
    CGraphPoint* point = HitTestPoint();
    if (!point) {
        // On empty plot with selection mode off, the host hears that the selection changed to
        // nothing; with it on, the selection stays.
        if (!selectionMode)
            SelectPoint(nullptr);
        return 0;
    }
    // A point that cannot be edited takes the press (1) but starts no drag.
    if (!point->CanEdit())
        return 1;
    return BeginPointDrag(point, x, y);
}

int CEQGraphPlot::DragModeOf(CGraphPoint* point) const
{
    return point->HitTest(m_cursor) == GP_HIT_Q ? GP_HIT_Q : GP_HIT_POINT;
}

int CEQGraphPlot::BeginPointDrag(CGraphPoint* point, int x, int y)
{
    int result = 1;
    if (!point->IsSelected()) {
        SelectPoint(point);
        result = 2;
    }
    SendResponseChanged();
    // The mode is fixed from the press position and kept for the whole drag.
    m_dragMode = DragModeOf(point);
    m_lastX = x;
    m_lastY = y;
    m_current = point;
    m_captured = TRUE;
    if (hostWindow)
        hostWindow->setCursor(Qt::BlankCursor);
    Invalidate(FALSE);
    return result;
}

int CEQGraphPlot::OnMouseMove(unsigned, int x, int y)
{
    m_cursor = {x, y};
    // Nothing happens without a held drag or when the position equals the last one handled.
    if (!m_captured || !m_current || (x == m_lastX && y == m_lastY))
        return 0;
    if (m_dragMode == GP_HIT_POINT) {
        const CGraphPoint* point = m_current;
        // Frequency and gain are read before the move so the comparison after it can tell whether
        // the point actually changed.
        const double hz = point->GetFrequency(-1), dB = point->GetGain(-1);
        m_current->MoveTo(x, y, this);
        // After the first change the rest of the drag records nothing: one drag, one undo step.
        // A write that ended the drag may have taken the point with its manager: not read then.
        if (m_captured && (hz != point->GetFrequency(-1) || dB != point->GetGain(-1)))
            CloseUndoGateWhileHeld();
        m_lastX = x;
        m_lastY = y;
        SendResponseChanged();
        Invalidate(FALSE);
        return GN_DRAGGED;
    }
    if (m_dragMode == GP_HIT_Q) {
        double hz = 0.0, now = 0.0, before = 0.0;
        PixelToValue(x, y, &hz, &now);
        PixelToValue(m_lastX, m_lastY, &hz, &before);
        // Only the vertical value difference counts, eight Q index steps per unit, truncated
        // toward zero: a move of 0.3 units gives trunc(2.4) = 2. Under a negative gain the
        // direction flips.
        const int delta = static_cast<int>(std::trunc(8.0 * (now - before)));
        const int index = m_current->GetQIndex(0, -1) + (m_current->GetGain(-1) >= 0.0 ? delta : -delta);
        // m_lastY advances only when SetQIndex accepts (not -1), so small moves add up until a
        // step is taken.
        if (m_current->SetQIndex(index) != -1) {
            m_lastY = y;
            CloseUndoGateWhileHeld();
        }
        UpdateHitRects();
        SendResponseChanged();
        Invalidate(FALSE);
        return GN_Q_CHANGED;
    }
    return 0;
}

int CEQGraphPlot::OnLButtonUp(unsigned, int, int)
{
    // Coefficients are recomputed and undo recording is reopened on every release, even when no
    // drag was held.
    for (CGraphPoint* point : m_points)
        point->UpdateCoefficients(FALSE);
    g_bRecordUndo = TRUE;
    // Only a held drag is then ended, and only that returns TRUE.
    if (!m_captured)
        return FALSE;
    m_captured = FALSE;
    UpdateHitRects();
    if (m_current)
        m_current->InvalidateOwners();
    if (hostWindow)
        hostWindow->unsetCursor();
    m_dragMode = GP_HIT_NONE;
    Invalidate(FALSE);
    return TRUE;
}

void CEQGraphPlot::CloseUndoGateWhileHeld()
{
    // The write may have ended the drag (a message about the line takes the focus): the gate
    // was opened again then and stays open.
    if (m_captured)
        g_bRecordUndo = FALSE;
}

void CEQGraphPlot::OnCaptureLost()
{
    // Losing the capture ends a drag as a release at the last cursor position would.
    OnLButtonUp(0, m_cursor.x, m_cursor.y);
}

void CEQGraphPlot::OnPointRemoved(CGraphPoint* point)
{
    m_points.erase(std::remove(m_points.begin(), m_points.end(), point), m_points.end());
    if (m_current == point)
        m_current = nullptr;
    // Every remaining point is deselected and the first one left, if any, is selected, so the
    // selection never stays on the removed point.
    for (CGraphPoint* p : m_points)
        p->SetSelected(FALSE, hostWindow, FALSE);
    m_current = nullptr;
    if (!m_points.empty())
        SelectPoint(m_points.front());
}

BOOL CEQGraphPlot::IsCurrentEditable() const
{
    return m_current && m_current->CanEdit();
}

void CEQGraphPlot::SetCurrentType(int type)
{
    CGraphPoint* point = GetSelectedPoint();
    if (!point)
        return;
    point->SetType(type);
    // Type 0 deselects the point and clears the current one; hit rectangles are rebuilt after any
    // type change.
    if (type == 0) {
        point->SetSelected(FALSE, hostWindow, FALSE);
        m_current = nullptr;
    }
    UpdateHitRects();
    point->InvalidateOwners();
}

BOOL CEQGraphPlot::ApplyToSelected(int action)
{
    // Only the first selected point whose action succeeds is changed: the loop stops there, so
    // with several points selected one call edits one point. An unknown action returns FALSE.
    for (CGraphPoint* point : m_points) {
        if (!point->IsSelected())
            continue;
        BOOL done = FALSE;
        switch (action) {
        case 0: done = point->FrequencyUp(); break;
        case 1: done = point->FrequencyDown(); break;
        // Dialogs open over the dialog parent when one is set, else over the host window.
        case 2: done = point->EditFrequency(m_dialogParent ? m_dialogParent : hostWindow); break;
        case 3: done = point->GainUp(); break;
        case 4: done = point->GainDown(); break;
        case 5: done = point->EditGain(m_dialogParent ? m_dialogParent : hostWindow); break;
        case 6: done = point->SetOn(point->IsOn(-1) ? FALSE : TRUE); break;
        case 7: done = point->QUp(); break;
        case 8: done = point->QDown(); break;
        default: break;
        }
        if (done) {
            UpdateHitRects();
            point->InvalidateOwners();
            return TRUE;
        }
    }
    return FALSE;
}

int CEQGraphPlot::OnKeyDown(int key)
{
    CGraphPoint* point = GetSelectedPoint();
    // Keys do nothing without a selected point or when its block is on.
    if (!point || point->IsBlockOn(-1))
        return 0;
    BOOL changed = FALSE;
    int code = 0;
    switch (key) {
    case Qt::Key_Right: changed = point->FrequencyUp(); code = GN_FREQUENCY_STEPPED; break;
    case Qt::Key_Left: changed = point->FrequencyDown(); code = GN_FREQUENCY_STEPPED; break;
    case Qt::Key_Up: changed = point->GainUp(); code = GN_GAIN_STEPPED; break;
    case Qt::Key_Down: changed = point->GainDown(); code = GN_GAIN_STEPPED; break;
    case Qt::Key_PageDown: changed = point->QUp(); code = GN_Q_CHANGED; break;
    case Qt::Key_PageUp: changed = point->QDown(); code = GN_Q_CHANGED; break;
    case Qt::Key_Space: changed = point->SetOn(point->IsOn(-1) ? FALSE : TRUE); code = GN_ONOFF_CHANGED; break;
    default: return 0;
    }
    // The code is returned only when the step changed something; keys outside the switch return 0
    // before any change.
    if (!changed)
        return 0;
    UpdateHitRects();
    point->InvalidateOwners();
    return code;
}

CGraphPoint* CEQGraphPlot::GetSelectedPoint()
{
    // When no point is current, the first selected one is cached as current; nullptr when none is
    // selected.
    if (m_current)
        return m_current;
    for (CGraphPoint* point : m_points)
        if (point->IsSelected())
            return m_current = point;
    return nullptr;
}

CGraphPoint* CEQGraphPlot::GetPrevPoint() const
{
    // Neighbours come from the current point's own curve; nullptr without a current point or
    // without a curve.
    return m_current && m_current->GetCurve() ? m_current->GetCurve()->GetPrevPoint(m_current) : nullptr;
}

CGraphPoint* CEQGraphPlot::GetNextPoint() const
{
    return m_current && m_current->GetCurve() ? m_current->GetCurve()->GetNextPoint(m_current) : nullptr;
}

int CEQGraphPlot::GetSelectedIndex() const
{
    // Only the first curve set counts: the index of its first selected point, 0 with no curves, or
    // its point count when none is selected.
    if (m_curves.empty())
        return 0;
    CCurveSet* curve = m_curves.front();
    for (int i = 0; i < curve->GetPointCount(); ++i)
        if (CGraphPoint* point = curve->GetPoint(i); point && point->IsSelected())
            return i;
    return curve->GetPointCount();
}

void CEQGraphPlot::SelectIfShown(CGraphPoint* point)
{
    // Points not shown on this graph are ignored.
    if (std::find(m_points.begin(), m_points.end(), point) != m_points.end())
        SelectPoint(point);
}
