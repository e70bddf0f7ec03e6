/*
 * Draws the gate curve of one channel on the shared transfer plot and lets its single threshold
 * handle be dragged. AttachManager hands the manager's curve to the base window. The base then
 * calls DrawMeters, DrawCurve and, while a drag runs, DrawDragFeedback on each paint, and
 * BeginDrag, IsOnHandle, HandleCentre and DragTo on the mouse. Each of these reads the curve again
 * through Curve() and does nothing when it is null.
 */
#include "CGateGraphWnd.h"

#include "CAutomixMan.h"
#include "CGateCurve.h"
#include "RectToQt.h"

#include <QPainter>

#include <algorithm>

namespace {
// Meter levels are clamped to -60 .. 20 dB before drawing, and the hysteresis marks are held to
// the same range.
constexpr double kMeterFloor = -60.0;
constexpr double kMeterTop = 20.0;
// The curve and the handle's ring are drawn with one pen.
constexpr int kCurvePen = 2;
} // namespace

CGateGraphWnd::CGateGraphWnd(QWidget* parent) : CTransferGraphWnd(parent)
{
    setObjectName(QStringLiteral("GateGraph"));
    setAccessibleName(tr("Gate curve"));
}

void CGateGraphWnd::AttachManager(CAutomixMan* manager)
{
    // A null manager passes a null curve, which detaches the graph from the curve shown so far.
    ShowCurve(manager, manager ? manager->GetGateCurve(-1) : nullptr);
}

CGateCurve* CGateGraphWnd::Curve() const
{
    return static_cast<CGateCurve*>(ShownCurve());
}

void CGateGraphWnd::DrawCurve(QPainter& painter)
{
    CGateCurve* curve = Curve();
    if (!curve)
        return;
    painter.setPen(QPen(Qt::black, kCurvePen));
    painter.save();
    // The clip keeps the lines inside the plot; restoring it before the handle lets the ring show
    // even at the plot's edge.
    painter.setClipRect(PlotPixels());
    for (const CGateCurve::Segment& s : curve->Lines())
        painter.drawLine(s.from.x, s.from.y, s.to.x, s.to.y);
    painter.restore();
    painter.setBrush(QColor(128, 0, 0));
    painter.drawEllipse(HandleRing(curve->HandleRect(), kCurvePen));
}

void CGateGraphWnd::DrawDragFeedback(QPainter& painter)
{
    CGateCurve* curve = Curve();
    if (!curve)
        return;
    // The threshold's upright through the handle, stopping short of the plot's top frame, and
    // the handle's ring.
    const PixelRect& plot = Plot().Plot();
    const PixelPoint handle = curve->HandlePoint();
    DrawLineUpTo(painter, handle.x, plot.bottom, handle.x, plot.top);
    painter.drawEllipse(HandleRing(curve->HandleRect(), 1));
}

void CGateGraphWnd::DrawMeters(QPainter& painter)
{
    CGateCurve* curve = Curve();
    if (!curve)
        return;
    const int c = curve->GetChannel();
    if (Manager()->IsPairLinked(c)) {
        // The pair is the even channel and the next one: channel 5 draws 4 on the left and 5 on
        // the right.
        const int even = c & ~1;
        DrawLevels(painter, even, Kind::Left);
        DrawLevels(painter, even + 1, Kind::Right);
    } else {
        DrawLevels(painter, c, Kind::Single);
    }
}

void CGateGraphWnd::DrawLevels(QPainter& painter, int channel, Kind kind)
{
    CGateCurve* curve = Curve();
    const TransferPlot& plot = Plot();
    const int right = plot.Plot().right;
    // Bar x past the plot's right edge: IN at 26 and OUT at 57 alone, 20 and 50 for the left of a
    // pair, 33 and 63 for the right.
    const int inX = right + (kind == Kind::Left ? 20 : kind == Kind::Right ? 33 : 26);
    const int outX = right + (kind == Kind::Left ? 50 : kind == Kind::Right ? 63 : 57);
    DrawMeterBar(painter, std::clamp(curve->GetLevel(channel, true), kMeterFloor, kMeterTop), inX, kMeterFloor);
    DrawMeterBar(painter, std::clamp(curve->GetLevel(channel, false), kMeterFloor, kMeterTop), outX, kMeterFloor);
    // The left bars get no marks or labels of their own; the right call draws them for both.
    if (kind == Kind::Left)
        return;
    // The hysteresis band marked on the IN bars: T + H above, T - H below.
    const int b = kind == Kind::Single ? 26 : 20;
    const int second = kind == Kind::Single ? 0 : right + 33;
    // Clears the strip left of the IN bar where the triangles sit, from right + b - 12, 11 pixels
    // wide.
    painter.fillRect(QRect(right + b - 12, plot.Plot().top, 11, plot.Plot().Height()), palette().color(QPalette::Window));
    const double t = curve->GetThreshold();
    const double h = curve->GetHysteresis();
    // With T = -40 and H = 5 the marks sit at -35 and -45; with T = -58 the lower one is held at
    // -60. In a pair, second draws the same line across the right IN bar at right + 33.
    for (double level : {std::min(t + h, kMeterTop), std::max(t - h, kMeterFloor)})
        DrawMark(painter, right + b, plot.Py(level), second, right + b - 1, right + b - 12);
    DrawLabel(painter, right + 26, plot.Plot().bottom - 25, tr("IN"));
    DrawLabel(painter, right + 50, plot.Plot().bottom - 25, tr("OUT"));
    if (kind == Kind::Right) {
        DrawLabel(painter, right + 21, plot.Plot().top - 15, tr("L"));
        DrawLabel(painter, right + 51, plot.Plot().top - 15, tr("L"));
        DrawLabel(painter, right + 34, plot.Plot().top - 15, tr("R"));
        DrawLabel(painter, right + 64, plot.Plot().top - 15, tr("R"));
    }
}

int CGateGraphWnd::BeginDrag(int, int)
{
    // The threshold is the only handle: a click anywhere in the plot takes it.
    CGateCurve* curve = Curve();
    // Returning -1 tells the base not to start a drag when no curve is shown or the channel cannot
    // be edited.
    if (!curve || !Manager()->CanEditChannel(curve->GetChannel()))
        return -1;
    return 0;
}

bool CGateGraphWnd::IsOnHandle(int, int x, int y) const
{
    CGateCurve* curve = Curve();
    // HitTest returns 0 for the handle; when this is false, the base moves the pointer to
    // HandleCentre.
    return curve && curve->HitTest(x, y) == 0;
}

PixelPoint CGateGraphWnd::HandleCentre(int) const
{
    CGateCurve* curve = Curve();
    return curve ? curve->HandleRect().Centre() : PixelPoint{};
}

bool CGateGraphWnd::DragTo(int, int x, int y)
{
    CGateCurve* curve = Curve();
    // True when the step wrote a change; the base then opens the drag's undo step.
    return curve && curve->Drag(x, y);
}
