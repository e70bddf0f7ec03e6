/*
 * A response graph tied to an equaliser manager: it registers with the manager, attaches itself to
 * each of the manager's curve sets and draws them over the empty frame. The manager decides the
 * display kind and the ranges; LoadScale copies them in, clamped by kind. A click near a shown
 * curve selects it and starts a tracked read-out that follows the mouse's frequency until the
 * button is released. Detach and Forget drop the manager and curves, so nothing runs against
 * curves the manager has freed.
 */
#include "CResponseGraph.h"

#include "CCurveSet.h"
#include "CDelayScale.h"
#include "CEQMan.h"
#include "CPhaseScale.h"
#include "EQConstants.h"

#include <QPainter>
#include <cmath>

#include <QWidget>
#include <algorithm>

CResponseGraph::CResponseGraph(CEQMan* manager, int index) : m_manager(manager)
{
    graphIndex = index;
    // The graph registers before Refresh, which asks the manager for its curve sets.
    if (manager)
        manager->AddGraph(this);
    Refresh();
    LoadScale();
}

CResponseGraph::~CResponseGraph()
{
    Detach();
}

void CResponseGraph::Detach()
{
    // The curves are the manager's: once it went they are gone with it.
    if (CEQMan* manager = m_manager.Get()) {
        for (CCurveSet* curve : m_curves)
            curve->DetachGraph(this);
        manager->RemoveGraph(this);
    }
    m_curves.clear();
    m_manager = {};
}

void CResponseGraph::Refresh()
{
    m_tracked = nullptr;
    CEQMan* manager = m_manager.Get();
    if (!manager) {
        m_curves.clear();
        return;
    }
    // A curve the manager dropped is gone already (it let go of its graphs first).
    COwningPtrArray<CCurveSet>& sets = manager->GetCurveSets();
    // Curves no longer in the manager's set are skipped, as they are already destroyed.
    for (CCurveSet* curve : m_curves)
        if (sets.Find(curve) >= 0)
            curve->DetachGraph(this);
    m_curves.clear();
    // Null entries in the set are skipped rather than attached.
    for (int i = 0; i < sets.GetSize(); ++i) {
        if (CCurveSet* curve = sets.GetAt(i)) {
            curve->AttachGraph(this);
            m_curves.push_back(curve);
        }
    }
    Invalidate(FALSE);
}

double CResponseGraph::Limit(int kind)
{
    // Phase values are limited to ±180, every other kind to ±120.
    return kind == DISPLAY_PHASE ? 180.0 : 120.0;
}

int CResponseGraph::GetDisplayKind() const
{
    const CEQMan* manager = m_manager.Get();
    // Out-of-range kinds from the manager fall back to the nearest of 0..2.
    return manager ? std::clamp(manager->GetDisplayKind(graphIndex), 0, 2) : DISPLAY_AMPLITUDE;
}

void CResponseGraph::SetDisplayKind(int)
{
    // The kind is the manager's (shared by the equaliser-family editors); the axes follow it.
    LoadScale();
}

void CResponseGraph::Forget()
{
    m_curves.clear();
    m_manager = {};
    m_tracked = nullptr;
    Invalidate(FALSE);
}

void CResponseGraph::UseScaleOf(int kind)
{
    // Skipped when unchanged, since SetValueScale would build a fresh scale each time.
    if (kind == m_scaleKind)
        return;
    m_scaleKind = kind;
    if (kind == DISPLAY_PHASE)
        SetValueScale(std::make_unique<CPhaseScale>());
    else if (kind == DISPLAY_GROUP_DELAY)
        SetValueScale(std::make_unique<CDelayScale>());
    else
        SetValueScale(nullptr);
}

void CResponseGraph::LoadScale()
{
    const int kind = GetDisplayKind();
    UseScaleOf(kind);
    if (const CEQMan* manager = m_manager.Get()) {
        // Widening first matters because each bound is clamped against the other stored one: going
        // from 20..100 straight to 500..10000 would see 500 at or above the maximum 100 and step
        // it down.
        CGraphFrame::SetFrequencyRange(20.0, 20000.0);
        CGraphFrame::SetFrequencyRange(manager->GetFreqLow(), manager->GetFreqHigh());
        const double step = manager->GetScaleStep(kind);
        // Virtual, so the kind's limit applies before the frame stores the range.
        SetValueRange(manager->GetScaleBottom(kind), manager->GetScaleTop(kind), step);
        SetValueStep(step);
    }
    Invalidate(TRUE);
}

BOOL CResponseGraph::SetValueRange(double bottom, double top, double step)
{
    const double limit = Limit(GetDisplayKind());
    // Example: in phase display a bottom of -200 becomes -180.
    return CGraphFrame::SetValueRange(std::clamp(bottom, -limit, limit), std::clamp(top, -limit, limit), step);
}

BOOL CResponseGraph::SetValueStep(double step)
{
    const bool phase = GetDisplayKind() == DISPLAY_PHASE;
    // Phase steps stay within 10..30, other kinds within 1..20.
    return CGraphFrame::SetValueStep(std::clamp(step, phase ? 10.0 : 1.0, phase ? 30.0 : 20.0));
}

BOOL CResponseGraph::HasMeasuredResponse() const
{
    return std::any_of(m_curves.begin(), m_curves.end(), [](const CCurveSet* c) { return c->HasMeasuredData(); });
}

BOOL CResponseGraph::Invalidate(BOOL)
{
    // The whole host is repainted, unlike the frame, which repaints only the plot.
    if (hostWindow)
        hostWindow->update();
    return TRUE;
}

void CResponseGraph::Draw(QPainter* painter)
{
    CGraphFrame::Draw(painter);
    for (CCurveSet* curve : m_curves)
        curve->Draw(painter, this);
    // The read-out is drawn last so it lies over the curves.
    if (m_tracked)
        DrawReadOut(painter);
}

int CResponseGraph::OnLButtonDown(unsigned, int x, int y)
{
    if (!plotRect.Contains(x, y))
        return 0;
    double hz = 0.0, value = 0.0;
    PixelToValue(x, y, &hz, &value);
    CCurveSet* nearest = nullptr;
    double nearestValue = 0.0;
    for (CCurveSet* curve : m_curves) {
        if (!curve->IsShown())
            continue;
        const double v = curve->GetResponseValue(hz, this);
        // Picks the shown curve whose value at the clicked frequency is nearest the clicked value;
        // curves with no finite value there are ignored.
        if (std::isfinite(v) && (!nearest || std::abs(v - value) < std::abs(nearestValue - value))) {
            nearest = curve;
            nearestValue = v;
        }
    }
    // The nearest curve must lie within 8 pixels vertically of the click, or nothing is selected.
    if (!nearest || std::abs(ValueToPixel(hz, nearestValue).y - y) > 8)
        return 0;
    for (CCurveSet* curve : m_curves)
        curve->SetSelected(curve == nearest);
    m_tracked = nearest;
    m_cursorHz = std::clamp(hz, minFrequency, maxFrequency);
    m_cursorValue = std::clamp(nearestValue, valueBottom, valueTop);
    if (hostWindow)
        hostWindow->setCursor(Qt::BlankCursor);
    Invalidate(FALSE);
    // 1 tells the caller that tracking began.
    return 1;
}

int CResponseGraph::OnMouseMove(unsigned, int x, int y)
{
    if (!m_tracked)
        return 0;
    double hz = 0.0, value = 0.0;
    PixelToValue(x, y, &hz, &value);
    hz = std::clamp(hz, minFrequency, maxFrequency);
    // Only the horizontal position counts; the same frequency needs no repaint.
    if (hz == m_cursorHz)
        return 1;
    m_cursorHz = hz;
    const double v = m_tracked->GetResponseValue(hz, this);
    // Where the curve has no finite value the read-out sits on the bottom of the range.
    m_cursorValue = std::isfinite(v) ? std::clamp(v, valueBottom, valueTop) : valueBottom;
    Invalidate(FALSE);
    return 1;
}

int CResponseGraph::OnLButtonUp(unsigned, int, int)
{
    if (!m_tracked)
        return 0;
    EndTracking();
    return 1;
}

void CResponseGraph::EndTracking()
{
    m_tracked = nullptr;
    if (hostWindow)
        hostWindow->unsetCursor();
    Invalidate(FALSE);
}

QString CResponseGraph::GetReadOutFrequencyText() const
{
    return CFrequencyScale::LabelText(m_cursorHz);
}

QString CResponseGraph::GetReadOutValueText() const
{
    return QString::asprintf("%5.1f", m_cursorValue);
}

void CResponseGraph::DrawReadOut(QPainter* painter)
{
    DrawCursorLines(painter, m_cursorHz, m_cursorValue, CURSOR_VERTICAL | CURSOR_HORIZONTAL);
    const PlotPoint at = ValueToPixel(m_cursorHz, m_cursorValue);
    painter->save();
    // Clipping is off so the boxes may reach beyond the plot, into the label strips.
    painter->setClipping(false);
    painter->setPen(Qt::black);
    // The frequency box is 56 pixels wide, centred on the cursor's column in the strip under the
    // plot; the value box spans the strip left of the plot, centred on the cursor's row.
    const QRect frequencyBox(at.x - 28, plotRect.bottom, 56, 16);
    const QRect valueBox(0, at.y - 8, plotRect.left, 16);
    for (const QRect& box : {frequencyBox, valueBox}) {
        painter->fillRect(box, QColor(255, 255, 225));
        painter->drawRect(box.adjusted(0, 0, -1, -1));
    }
    painter->drawText(frequencyBox, Qt::AlignCenter, GetReadOutFrequencyText());
    // Two pixels of the value box's right edge are kept free of text.
    painter->drawText(valueBox.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, GetReadOutValueText());
    painter->restore();
}
