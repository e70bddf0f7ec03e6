/*
 * Draws a plot frame of frequency against a value (gain by default) and converts between hz/value
 * pairs and pixels. The frame keeps a frequency scale below the plot, a value scale at its left,
 * the frequency grid ticks and the plot rectangle. Layout must run first: it records the host
 * widget and plot rectangle, and without them Invalidate and the background fill do nothing and
 * the frequency grid stays empty. The range and step setters check their input, store it, pass it
 * to the scales and repaint, and return FALSE when nothing changed. The Step functions work out a
 * neighbouring value and always go through those setters.
 */
#include "CGraphFrame.h"

#include "FrequencyGrid.h"
#include "PlotMapping.h"
#include "ScaleSettings.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Grid lines are drawn at k x step; an axis never needs more than a few dozen.
constexpr int kMaxGridLines = 10000;

QRect ToQRect(const PlotRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

}  // namespace

// The ticks stay empty until Layout, but the frequency scale gets the default range at once.
CGraphFrame::CGraphFrame()
{
    m_frequencyScale.SetRange(m_minFrequency, m_maxFrequency);
}

CGraphFrame::~CGraphFrame() = default;

// Repaints only the plot rectangle and ignores the erase flag; it does nothing before Layout has
// given a host.
BOOL CGraphFrame::Invalidate(BOOL)
{
    if (m_hostWindow) m_hostWindow->update(ToQRect(m_plotRect));
    return TRUE;
}

BOOL CGraphFrame::HitTest(const PlotPoint& point) const
{
    return m_plotRect.Contains(point.x, point.y);
}

// The ticks depend on both the range and the rectangle, so they are rebuilt here. The frequency
// scale gets a 16-pixel strip under the plot and the value scale a 30-pixel strip to its left.
void CGraphFrame::Layout(QWidget* host, const PlotRect& plot)
{
    m_hostWindow = host;
    m_plotRect = plot;
    m_ticks = BuildFrequencyTicks(m_minFrequency, m_maxFrequency, m_plotRect);
    m_frequencyScale.SetRect({plot.left, plot.bottom, plot.right, plot.bottom + 16});
    m_valueScale->SetRect({plot.left - 30, plot.top, plot.left, plot.bottom});
}

void CGraphFrame::Draw(QPainter* painter)
{
    painter->save();
    // Clears the whole host widget, scale strips included, before anything is drawn on it.
    if (m_hostWindow) painter->fillRect(m_hostWindow->rect(), m_hostWindow->palette().brush(QPalette::Window));

    // The outline with the current pen, filled with the plot background (a window rectangle:
    // the outline covers left .. right - 1).
    painter->setBrush(backgroundColour);
    painter->drawRect(m_plotRect.left, m_plotRect.top, m_plotRect.Width() - 1, m_plotRect.Height() - 1);
    painter->setBrush(Qt::NoBrush);

    m_frequencyScale.Draw(painter);
    m_valueScale->Draw(painter);
    DrawGrid(painter);

    // These grey lines lie on the bottom row and right column, just past the outline's left ..
    // right - 1 span.
    painter->setPen(QPen(QColor(128, 128, 128), 1, Qt::SolidLine));
    painter->drawLine(m_plotRect.left + 1, m_plotRect.bottom, m_plotRect.right, m_plotRect.bottom);
    painter->drawLine(m_plotRect.right, m_plotRect.top, m_plotRect.right, m_plotRect.bottom);
    painter->restore();
}

void CGraphFrame::DrawGrid(QPainter* painter)
{
    painter->setPen(QPen(gridColour, 0, Qt::SolidLine));
    DrawValueGrid(painter);
    DrawFrequencyGrid(painter);
}

void CGraphFrame::DrawValueGrid(QPainter* painter)
{
    // Only the y of the mapping is used here, so any frequency would do.
    auto line = [&](double v) {
        const int y = ValueToPixel(m_minFrequency, v).y;
        painter->drawLine(m_plotRect.left, y, m_plotRect.right - 1, y);
    };
    // Steps outward from 0 in each direction so that lines sit on multiples of the step. For
    // example, bottom -15, top 10, step 6 draws -12, -6, 0 and 6. The strict comparisons skip a
    // line that falls exactly on the bottom or top edge, where the outline already is.
    if (m_valueBottom < 0.0) {
        for (int k = 0; k < kMaxGridLines; ++k) {
            const double v = -k * m_valueStep;
            if (!(v > m_valueBottom)) break;
            if (v < m_valueTop) line(v);
        }
    }
    if (m_valueTop > 0.0) {
        for (int k = 0; k < kMaxGridLines; ++k) {
            const double v = k * m_valueStep;
            if (!(v < m_valueTop)) break;
            if (v > m_valueBottom) line(v);
        }
    }
}

void CGraphFrame::DrawFrequencyGrid(QPainter* painter)
{
    for (const FrequencyTick& tick : m_ticks)
        painter->drawLine(tick.x, m_plotRect.top, tick.x, m_plotRect.bottom - 1);
}

// Clamping keeps the cross inside the plot. With the XOR raster op, drawing the same lines a
// second time restores the pixels, so a cursor is erased by drawing it again. lines selects
// CURSOR_VERTICAL, CURSOR_HORIZONTAL or both.
void CGraphFrame::DrawCursorLines(QPainter* painter, double hz, double value, int lines)
{
    hz = std::clamp(hz, m_minFrequency, m_maxFrequency);
    value = std::clamp(value, m_valueBottom, m_valueTop);
    const PlotPoint p = ValueToPixel(hz, value);
    painter->save();
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(QPen(QColor(255, 255, 255), 1, Qt::SolidLine));
    if (lines & CURSOR_VERTICAL) painter->drawLine(p.x, m_plotRect.top, p.x, m_plotRect.bottom - 1);
    if (lines & CURSOR_HORIZONTAL) painter->drawLine(m_plotRect.left, p.y, m_plotRect.right - 1, p.y);
    painter->restore();
}

PlotPoint* CGraphFrame::GetPointPos(PlotPoint* out, int, double)
{
    *out = PlotPoint{};
    return out;
}

// The new minimum is checked against the current maximum, not the new one, and vice versa.
// Out-of-band bounds are clamped to 20 .. 20000 Hz. For example, (5, 30000) on a 20 .. 20000 range
// becomes the same range and returns FALSE.
BOOL CGraphFrame::SetFrequencyRange(double minHz, double maxHz)
{
    if (minHz < 20.0)
        minHz = 20.0;
    else if (minHz >= m_maxFrequency)
        minHz = StepFrequencyDown(m_maxFrequency, FALSE, 1.0);
    if (maxHz > 20000.0)
        maxHz = 20000.0;
    else if (maxHz <= m_minFrequency)
        maxHz = StepFrequencyUp(m_minFrequency, FALSE, 1.0);

    // An inverted range would leave the axes without ticks and the mapping upside down.
    if (!(minHz < maxHz)) return FALSE;
    if (minHz == m_minFrequency && maxHz == m_maxFrequency) return FALSE;
    m_minFrequency = minHz;
    m_maxFrequency = maxHz;

    m_frequencyScale.SetRange(m_minFrequency, m_maxFrequency);
    // The ticks and the scales outside the plot change, so the layout is rebuilt and the whole
    // host repainted.
    if (m_hostWindow) {
        Layout(m_hostWindow, m_plotRect);
        m_hostWindow->update();
    }
    Invalidate(TRUE);
    return TRUE;
}

BOOL CGraphFrame::SetValueRange(double bottom, double top, double)
{
    // Also rejects NaN and infinite bounds, which would break the pixel mapping.
    if (!(bottom < top) || !std::isfinite(bottom) || !std::isfinite(top)) return FALSE;
    if (bottom == m_valueBottom && top == m_valueTop) return FALSE;
    m_valueBottom = bottom;
    m_valueTop = top;
    m_valueScale->SetRange(m_valueBottom, m_valueTop);
    Invalidate(TRUE);
    return TRUE;
}

BOOL CGraphFrame::SetValueStep(double step)
{
    if (!(step > 0.0) || !std::isfinite(step)) return FALSE;
    if (step == m_valueStep) return FALSE;
    m_valueStep = step;
    m_valueScale->SetStep(m_valueStep);
    Invalidate(TRUE);
    return TRUE;
}

// which 0/1 moves the minimum up or down, 2/3 the maximum. At the 20 Hz or 20 kHz limit the
// clamped result equals the current range, so this returns FALSE.
BOOL CGraphFrame::StepFrequencyRange(int which)
{
    double minHz = m_minFrequency;
    double maxHz = m_maxFrequency;
    switch (which) {
    case 0: minHz = StepFrequencyUp(minHz, FALSE, 1.0); break;
    case 1: minHz = StepFrequencyDown(minHz, FALSE, 1.0); break;
    case 2: maxHz = StepFrequencyUp(maxHz, FALSE, 1.0); break;
    case 3: maxHz = StepFrequencyDown(maxHz, FALSE, 1.0); break;
    default: return FALSE;
    }
    return SetFrequencyRange(minHz, maxHz);
}

// The top may not fall below bottom + step, nor the bottom rise above top - step. So a span of at
// least one step remains, and the scale kind's limits bound the outer edges. For example, with
// bottom -18 and step 6, the top stops at -12.
BOOL CGraphFrame::StepValueRange(int which, int kind)
{
    const ScaleLimits& limits = ScaleLimits::ForKind(kind);
    const double s = m_valueStep;
    double bottom = m_valueBottom;
    double top = m_valueTop;
    switch (which) {
    case 0: top = std::min(StepValueUp(top, s), limits.highestTop); break;
    case 1: top = std::max(StepValueDown(top, s), bottom + s); break;
    case 2: bottom = std::min(StepValueUp(bottom, s), top - s); break;
    case 3: bottom = std::max(StepValueDown(bottom, s), limits.lowestBottom); break;
    default: return FALSE;
    }
    return SetValueRange(bottom, top, s);
}

// Growing is capped at the whole span, so at least one grid interval fits. Shrinking is floored at
// the kind's smallest step.
BOOL CGraphFrame::StepValueStep(int which, int kind)
{
    const ScaleLimits& limits = ScaleLimits::ForKind(kind);
    double step = m_valueStep;
    switch (which) {
    case 0: step = std::min(StepValueUp(step, 1.0), m_valueTop - m_valueBottom); break;
    case 1: step = std::max(StepValueDown(step, 1.0), limits.smallestStep); break;
    default: return FALSE;
    }
    return SetValueStep(step);
}

// Base defaults: no cursor, timer, mouse or menu handling, amplitude display and no measured
// response. Only the graph index is stored.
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
int CGraphFrame::GetGraphIndex() const { return m_graphIndex; }
void CGraphFrame::SetGraphIndex(int index) { m_graphIndex = index; }

void CGraphFrame::SetSelectionMode(BOOL on)
{
    if (on == m_selectionMode) return;
    m_selectionMode = on;
    Invalidate(FALSE);
}

// Pushes and pops must pair. A pop ignores rect, and after the stack empties the clip falls back
// to the host rectangle, or none without a host.
void CGraphFrame::SelectClip(QPainter* painter, BOOL push, const PlotRect* rect)
{
    if (push) {
        m_clipStack.push_back(rect ? *rect : m_plotRect);
    } else if (!m_clipStack.empty()) {
        m_clipStack.pop_back();
    }
    if (!m_clipStack.empty())
        painter->setClipRect(ToQRect(m_clipStack.back()));
    else if (m_hostWindow)
        painter->setClipRect(m_hostWindow->rect());
    else
        painter->setClipping(false);
}

// Mode -1 maps hz and value. Any other mode passes mode and value to GetPointPos, and hz is
// unused. The result also becomes the pen position for LineToValue.
PlotPoint* CGraphFrame::MoveToValue(PlotPoint* out, QPainter*, double hz, double value, int mode)
{
    if (mode == -1)
        *out = ValueToPixel(hz, value);
    else
        GetPointPos(out, mode, value);
    m_penPosition = *out;
    return out;
}

// Draws from the last pen position, so a curve starts with MoveToValue.
PlotPoint* CGraphFrame::LineToValue(PlotPoint* out, QPainter* painter, double hz, double value, int mode)
{
    const PlotPoint from = m_penPosition;
    MoveToValue(out, painter, hz, value, mode);
    painter->drawLine(from.x, from.y, out->x, out->y);
    return out;
}

PlotPoint CGraphFrame::ValueToPixel(double hz, double value) const
{
    return ValueToPoint(hz, value, m_minFrequency, m_maxFrequency, m_valueBottom, m_valueTop, m_plotRect);
}

void CGraphFrame::PixelToValue(int x, int y, double* hz, double* value) const
{
    PointToValue(x, y, m_minFrequency, m_maxFrequency, m_valueBottom, m_valueTop, m_plotRect, hz, value);
}

// The old scale's rectangle is read before the move destroys an owned scale. A null scale falls
// back to the built-in gain scale, and the new one gets the current range and step.
void CGraphFrame::SetValueScale(std::unique_ptr<CGraphScale> scale)
{
    const PlotRect rect = *m_valueScale->GetRect();
    m_ownedScale = std::move(scale);
    m_valueScale = m_ownedScale ? m_ownedScale.get() : &m_gainScale;
    m_valueScale->SetRect(rect);
    m_valueScale->SetRange(m_valueBottom, m_valueTop);
    m_valueScale->SetStep(m_valueStep);
}
