/*
 * Keeps one graph's plot rectangle and its frequency and value ranges, and draws the empty graph:
 * background, outline, frequency and value labels, grid, and grey bottom and right edges. Layout
 * stores the host and the plot and places the two label strips around it. The range setters clamp
 * or refuse new bounds, pass them to the scales and repaint. ValueToPixel and PixelToValue map
 * through the current ranges and plot, so they give useful pixels only after Layout. A clip stack
 * and a pen position serve the curve drawing of derived graphs, and most interaction hooks here
 * are empty defaults.
 */
#include "CGraphFrame.h"

#include "FrequencyGrid.h"
#include "PixelInversion.h"
#include "PlotMapping.h"
#include "ScaleSettings.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Grid lines are drawn at k x step; an axis never needs more than a few dozen.
constexpr int kMaxGridLines = 10000;

// PlotRect keeps edges, QRect wants origin and size; Width and Height come from the PlotRect.
QRect ToQRect(const PlotRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

}  // namespace

CGraphFrame::CGraphFrame()
{
    // Builds the frequency scale's ticks for the default 20..20000 range; its rectangle is only
    // set later by Layout.
    frequencyScale.SetRange(minFrequency, maxFrequency);
}

CGraphFrame::~CGraphFrame() = default;

BOOL CGraphFrame::Invalidate(BOOL)
{
    // The recalc flag is ignored, and only the plot area is repainted, not the label strips around
    // it.
    if (hostWindow) hostWindow->update(ToQRect(plotRect));
    return TRUE;
}

BOOL CGraphFrame::HitTest(const PlotPoint& point) const
{
    return plotRect.Contains(point.x, point.y);
}

void CGraphFrame::Layout(QWidget* host, const PlotRect& plot)
{
    // Everything below depends on plotRect: ticks, the scales' rectangles and every later
    // value-to-pixel mapping.
    hostWindow = host;
    plotRect = plot;
    ticks = BuildFrequencyTicks(minFrequency, maxFrequency, plotRect);
    // The frequency labels get a 16-pixel strip directly under the plot, as wide as the plot.
    frequencyScale.SetRect({plot.left, plot.bottom, plot.right, plot.bottom + 16});
    // The value labels get a 30-pixel strip left of the plot; their anchor is that strip's right
    // edge.
    valueScale->SetRect({plot.left - 30, plot.top, plot.left, plot.bottom});
}

void CGraphFrame::Draw(QPainter* painter)
{
    painter->save();
    // Without a host nothing clears the area outside the plot, so only the plot itself is redrawn.
    if (hostWindow) painter->fillRect(hostWindow->rect(), hostWindow->palette().brush(QPalette::Window));

    // The outline with the pen a window's paint begins with, black, filled with the plot
    // background (a window rectangle: the outline covers left .. right - 1). A painter on a
    // widget begins with the widget's text colour instead, which stays the colour of the labels
    // that draw in the current one.
    const QPen text = painter->pen();
    painter->setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter->setBrush(backgroundColour);
    painter->drawRect(plotRect.left, plotRect.top, plotRect.Width() - 1, plotRect.Height() - 1);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(text);

    // Labels and grid are drawn after the filled outline so the fill does not cover them; the grey
    // edges come last and lie over the grid's ends.
    frequencyScale.Draw(painter);
    valueScale->Draw(painter);
    DrawGrid(painter);

    // A window's line stops short of its end point: the two edges do not meet at the corner.
    painter->setPen(QPen(QColor(128, 128, 128), 1, Qt::SolidLine));
    painter->drawLine(plotRect.left + 1, plotRect.bottom, plotRect.right - 1, plotRect.bottom);
    painter->drawLine(plotRect.right, plotRect.top, plotRect.right, plotRect.bottom - 1);
    painter->restore();
}

void CGraphFrame::DrawGrid(QPainter* painter)
{
    // Width 0 is Qt's cosmetic pen: one pixel wide whatever the painter's transform.
    painter->setPen(QPen(gridColour, 0, Qt::SolidLine));
    DrawValueGrid(painter);
    DrawFrequencyGrid(painter);
}

void CGraphFrame::DrawValueGrid(QPainter* painter)
{
    auto line = [&](double v) {
        // Only the row matters here, so any frequency inside the range serves; the minimum is
        // always inside it.
        const int y = ValueToPixel(minFrequency, v).y;
        painter->drawLine(plotRect.left, y, plotRect.right - 1, y);
    };
    // Two walks from 0 put the lines on whole multiples of the step however the range is placed.
    // The bounds themselves are skipped, the outline marks them. Example: -18..18 by 3 draws
    // -15..15; 0 is drawn by both walks, the same pixels twice.
    if (valueBottom < 0.0) {
        for (int k = 0; k < kMaxGridLines; ++k) {
            const double v = -k * valueStep;
            if (!(v > valueBottom)) break;
            if (v < valueTop) line(v);
        }
    }
    if (valueTop > 0.0) {
        for (int k = 0; k < kMaxGridLines; ++k) {
            const double v = k * valueStep;
            if (!(v < valueTop)) break;
            if (v > valueBottom) line(v);
        }
    }
}

void CGraphFrame::DrawFrequencyGrid(QPainter* painter)
{
    // The ticks were built for plotRect in Layout, so a range change needs a new Layout before the
    // grid follows.
    for (const FrequencyTick& tick : ticks)
        painter->drawLine(tick.x, plotRect.top, tick.x, plotRect.bottom - 1);
}

void CGraphFrame::DrawCursorLines(QPainter* painter, double hz, double value, int lines)
{
    // Clamping keeps the cursor on the plot even when the pointer or value lies outside the
    // ranges.
    hz = std::clamp(hz, minFrequency, maxFrequency);
    value = std::clamp(value, valueBottom, valueTop);
    const PlotPoint p = ValueToPixel(hz, value);
    const QRect vertical(p.x, plotRect.top, 1, plotRect.Height());
    const QRect horizontal(plotRect.left, p.y, plotRect.Width(), 1);
    // Where the lines cross, the pixel is inverted twice, as the raster operation does.
    if (CanInvertPixels(painter)) {
        if (lines & CURSOR_VERTICAL) InvertPixels(painter, vertical);
        if (lines & CURSOR_HORIZONTAL) InvertPixels(painter, horizontal);
        return;
    }
    painter->save();
    // XOR with white inverts each pixel, so drawing the same lines again erases them; the crossing
    // pixel is inverted twice, as in the branch above.
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(QPen(QColor(255, 255, 255), 1, Qt::SolidLine));
    if (lines & CURSOR_VERTICAL) painter->drawLine(p.x, plotRect.top, p.x, plotRect.bottom - 1);
    if (lines & CURSOR_HORIZONTAL) painter->drawLine(plotRect.left, p.y, plotRect.right - 1, p.y);
    painter->restore();
}

// The base has no point positions and answers a default point; overrides give the pixel for mode.
PlotPoint* CGraphFrame::GetPointPos(PlotPoint* out, int, double)
{
    *out = PlotPoint{};
    return out;
}

BOOL CGraphFrame::SetFrequencyRange(double minHz, double maxHz)
{
    // Each bound is checked against the other bound as stored, not against the other argument. A
    // minimum at or above the current maximum becomes one step below it; a maximum at or below the
    // current minimum one step above it.
    if (minHz < 20.0)
        minHz = 20.0;
    else if (minHz >= maxFrequency)
        minHz = StepFrequencyDown(maxFrequency, FALSE, 1.0);
    if (maxHz > 20000.0)
        maxHz = 20000.0;
    else if (maxHz <= minFrequency)
        maxHz = StepFrequencyUp(minFrequency, FALSE, 1.0);

    // The bounds are taken as they come out: the callers keep them in order.
    if (!std::isfinite(minHz) || !std::isfinite(maxHz)) return FALSE;
    // An unchanged range returns FALSE and repaints nothing.
    if (minHz == minFrequency && maxHz == maxFrequency) return FALSE;
    minFrequency = minHz;
    maxFrequency = maxHz;

    frequencyScale.SetRange(minFrequency, maxFrequency);
    if (hostWindow) {
        // Layout again rebuilds the grid ticks for the new range; the whole host is repainted
        // because the labels under the plot change too.
        Layout(hostWindow, plotRect);
        hostWindow->update();
    }
    Invalidate(TRUE);
    return TRUE;
}

BOOL CGraphFrame::SetValueRange(double bottom, double top, double)
{
    if (!std::isfinite(bottom) || !std::isfinite(top)) return FALSE;
    // The step argument is not used here; an unchanged range returns FALSE without repainting.
    if (bottom == valueBottom && top == valueTop) return FALSE;
    valueBottom = bottom;
    valueTop = top;
    // The scale keeps its own copy of the range, so it must hear of every change to draw matching
    // labels.
    valueScale->SetRange(valueBottom, valueTop);
    Invalidate(TRUE);
    return TRUE;
}

BOOL CGraphFrame::SetValueStep(double step)
{
    if (!(step > 0.0) || !std::isfinite(step)) return FALSE;
    if (step == valueStep) return FALSE;
    valueStep = step;
    valueScale->SetStep(valueStep);
    Invalidate(TRUE);
    return TRUE;
}

BOOL CGraphFrame::StepFrequencyRange(int which)
{
    double minHz = minFrequency;
    double maxHz = maxFrequency;
    switch (which) {
    case 0: minHz = StepFrequencyUp(minHz, FALSE, 1.0); break;
    case 1: minHz = StepFrequencyDown(minHz, FALSE, 1.0); break;
    case 2: maxHz = StepFrequencyUp(maxHz, FALSE, 1.0); break;
    case 3: maxHz = StepFrequencyDown(maxHz, FALSE, 1.0); break;
    default: return FALSE;
    }
    // The stepped bound still goes through SetFrequencyRange, so its clamping and its no-change
    // test apply.
    return SetFrequencyRange(minHz, maxHz);
}

BOOL CGraphFrame::StepValueRange(int which, int kind)
{
    const ScaleLimits& limits = ScaleLimits::ForKind(kind);
    const double s = valueStep;
    double bottom = valueBottom;
    double top = valueTop;
    switch (which) {
    // Raising the top stops at the kind's highest top; lowering it keeps it at least one step
    // above the bottom. Raising the bottom keeps it a step below the top; lowering it stops at the
    // kind's lowest bottom.
    case 0: top = std::min(StepValueUp(top, s), limits.highestTop); break;
    case 1: top = std::max(StepValueDown(top, s), bottom + s); break;
    case 2: bottom = std::min(StepValueUp(bottom, s), top - s); break;
    case 3: bottom = std::max(StepValueDown(bottom, s), limits.lowestBottom); break;
    default: return FALSE;
    }
    return SetValueRange(bottom, top, s);
}

BOOL CGraphFrame::StepValueStep(int which, int kind)
{
    const ScaleLimits& limits = ScaleLimits::ForKind(kind);
    double step = valueStep;
    switch (which) {
    // A step never grows past the whole span between bottom and top, nor shrinks below the kind's
    // smallest step.
    case 0: step = std::min(StepValueUp(step, 1.0), valueTop - valueBottom); break;
    case 1: step = std::max(StepValueDown(step, 1.0), limits.smallestStep); break;
    default: return FALSE;
    }
    return SetValueStep(step);
}

// Empty defaults for the interactive graphs: no cursor change, no timer, no mouse handling, no
// menu, an amplitude display and no measured response.
BOOL CGraphFrame::OnSetCursor(QWidget*, int) { return FALSE; }
int CGraphFrame::OnTimer(int) { return 0; }
int CGraphFrame::OnLButtonDown(unsigned, int, int) { return 0; }
int CGraphFrame::OnLButtonUp(unsigned, int, int) { return 0; }
int CGraphFrame::OnMouseMove(unsigned, int, int) { return 0; }
BOOL CGraphFrame::ShowPointMenu(int, int) { return FALSE; }
int CGraphFrame::GetDisplayKind() const { return DISPLAY_AMPLITUDE; }
void CGraphFrame::SetDisplayKind(int) {}
BOOL CGraphFrame::HasMeasuredResponse() const { return FALSE; }
double CGraphFrame::GetResponseAmplitude() const { return 0.0; }
void CGraphFrame::SetResponseAmplitude(double) {}
double CGraphFrame::GetResponseDelay() const { return 0.0; }
void CGraphFrame::SetResponseDelay(double) {}
void CGraphFrame::OnPointAdded(CGraphPoint*) {}
void CGraphFrame::OnPointRemoved(CGraphPoint*) {}
void CGraphFrame::LoadScale() {}
void CGraphFrame::Refresh() {}
BOOL CGraphFrame::ImportResponse(int) { return FALSE; }
int CGraphFrame::GetGraphIndex() const { return graphIndex; }
void CGraphFrame::SetGraphIndex(int index) { graphIndex = index; }

void CGraphFrame::SetSelectionMode(BOOL on)
{
    // Repaints only when the mode really changes.
    if (on == selectionMode) return;
    selectionMode = on;
    Invalidate(FALSE);
}

void CGraphFrame::SelectClip(QPainter* painter, BOOL push, const PlotRect* rect)
{
    if (push) {
        // The rectangle is copied onto the stack, so the caller's one need not outlive the call.
        clipStack.push_back(rect ? *rect : plotRect);
    } else if (!clipStack.empty()) {
        clipStack.pop_back();
    }
    if (!clipStack.empty())
        painter->setClipRect(ToQRect(clipStack.back()));
    else if (hostWindow)
        painter->setClipRect(hostWindow->rect());
    else
        painter->setClipping(false);
}

PlotPoint* CGraphFrame::MoveToValue(PlotPoint* out, QPainter*, double hz, double value, int mode)
{
    // The result is also kept as the pen position, which LineToValue draws from.
    if (mode == -1)
        *out = ValueToPixel(hz, value);
    else
        GetPointPos(out, mode, value);
    penPosition = *out;
    return out;
}

PlotPoint* CGraphFrame::LineToValue(PlotPoint* out, QPainter* painter, double hz, double value, int mode)
{
    // The start is read before MoveToValue moves the pen, so a curve begins with one MoveToValue
    // and continues with LineToValue calls.
    const PlotPoint from = penPosition;
    MoveToValue(out, painter, hz, value, mode);
    painter->drawLine(from.x, from.y, out->x, out->y);
    return out;
}

PlotPoint CGraphFrame::ValueToPixel(double hz, double value) const
{
    return ValueToPoint(hz, value, minFrequency, maxFrequency, valueBottom, valueTop, plotRect);
}

void CGraphFrame::PixelToValue(int x, int y, double* hz, double* value) const
{
    PointToValue(x, y, minFrequency, maxFrequency, valueBottom, valueTop, plotRect, hz, value);
}

void CGraphFrame::SetValueScale(std::unique_ptr<CGraphScale> scale)
{
    // The rectangle is read first: the assignment below destroys a previously owned scale, which
    // valueScale may still point at.
    const PlotRect rect = *valueScale->GetRect();
    ownedScale = std::move(scale);
    valueScale = ownedScale ? ownedScale.get() : &gainScale;
    valueScale->SetRect(rect);
    valueScale->SetRange(valueBottom, valueTop);
    valueScale->SetStep(valueStep);
}
