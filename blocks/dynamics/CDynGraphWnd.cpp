/*
 * Draws one dynamics channel on a transfer graph: its curve, the knee and ratio handles, the
 * make-up gain line and the level meters. It also passes handle drags on to the channel.
 * AttachManager picks the manager's dynamics channel and hands it to ShowCurve; every other method
 * reads that channel back through Channel and does nothing when there is none. All pixel positions
 * come from the channel's lines, points and handle rectangles, and from the plot's Py. The meters
 * show one pair of bars, or two pairs when a linked partner exists, with the even-numbered
 * channel's pair on the left.
 */
#include "CDynGraphWnd.h"

#include "CCompMan.h"
#include "CDynChannel.h"
#include "RectToQt.h"

#include <QPainter>

#include <algorithm>

namespace {

// Meter levels are clamped to -52 to +20 dB, so anything quieter is drawn at the floor.
constexpr double kMeterFloor = -52.0;
const QColor kKneeFill(128, 0, 0);
const QColor kMakeUpLine(192, 192, 192);

void DrawSegments(QPainter& painter, const std::vector<CDynChannel::Segment>& lines)
{
    for (const CDynChannel::Segment& s : lines)
        painter.drawLine(s.from.x, s.from.y, s.to.x, s.to.y);
}

// The ratio handle: a triangle pointing left from the right edge of its rectangle.
void DrawRatioTriangle(QPainter& painter, const PixelRect& r)
{
    // Example: for a rectangle with left 10, top 0, right 20 and bottom 8, the points are (20,0),
    // (20,8) and (10,4).
    const QPoint triangle[3] = {{r.right, r.top}, {r.right, r.bottom}, {r.left, (r.top + r.bottom) / 2}};
    painter.drawPolygon(triangle, 3);
}

} // namespace

CDynGraphWnd::CDynGraphWnd(QWidget* parent) : CTransferGraphWnd(parent)
{
    setObjectName(QStringLiteral("DynamicsGraph"));
    setAccessibleName(tr("Dynamics curve"));
}

void CDynGraphWnd::AttachManager(CCompMan* manager)
{
    ShowCurve(manager, manager ? manager->GetDynChannel(-1) : nullptr);
}

CDynChannel* CDynGraphWnd::Channel() const
{
    // The only curve set in this file is one that AttachManager passes: a CDynChannel or nullptr.
    return static_cast<CDynChannel*>(ShownCurve());
}

void CDynGraphWnd::DrawCurve(QPainter& painter)
{
    CDynChannel* channel = Channel();
    if (!channel)
        return;
    const QRect clip = PlotPixels();
    painter.save();
    // The curve is clipped to the plot, so segments running past it do not reach the meters. The
    // handles are drawn unclipped.
    painter.setClipRect(clip);
    painter.setPen(QPen(Qt::black, 2));
    DrawSegments(painter, channel->CurveLines());
    painter.restore();

    const PixelRect& knee = channel->KneeRect();
    painter.setPen(Qt::black);
    painter.setBrush(kKneeFill);
    painter.drawEllipse(HandleRing(knee, 1));
    // A leveler's end shows the triangle too; only a compressor's can be taken.
    painter.setBrush(Qt::NoBrush);
    DrawRatioTriangle(painter, channel->RatioRect());

    // The make-up gain's line last, over the handles it passes.
    painter.save();
    painter.setClipRect(clip);
    painter.setPen(QPen(kMakeUpLine, 2));
    DrawSegments(painter, channel->MakeUpLines());
    painter.restore();
}

void CDynGraphWnd::DrawDragFeedback(QPainter& painter)
{
    CDynChannel* channel = Channel();
    if (!channel)
        return;
    // The knee's upright from the bottom, the curve from the knee to its end, and the handles.
    // Each line stops short of its end point, so the knee is inverted once, by the curve.
    const PixelPoint knee = channel->Knee();
    const PixelPoint end = channel->End();
    DrawLineUpTo(painter, knee.x, Plot().Plot().bottom, knee.x, knee.y);
    DrawLineUpTo(painter, knee.x, knee.y, end.x, end.y);
    const PixelRect& ring = channel->KneeRect();
    painter.drawEllipse(HandleRing(ring, 1));
    DrawRatioTriangle(painter, channel->RatioRect());
}

void CDynGraphWnd::DrawMeters(QPainter& painter)
{
    CCompMan* manager = Manager();
    CDynChannel* channel = Channel();
    if (!channel)
        return;
    const int c = channel->GetChannel();
    const int partner = manager->GetPartner(c);
    CDynChannel* other = manager->IsLinked(c) && partner >= 0 ? manager->GetDynChannel(partner) : nullptr;
    if (!other) {
        DrawLevels(painter, *channel, Layout::Single);
        return;
    }
    // Example: with channels 4 and 5 linked and 5 shown, channel 4 draws as FirstOfPair and 5 as
    // SecondOfPair.
    CDynChannel* even = c % 2 == 0 ? channel : other;
    CDynChannel* odd = c % 2 == 0 ? other : channel;
    DrawLevels(painter, *even, Layout::FirstOfPair);
    DrawLevels(painter, *odd, Layout::SecondOfPair);
}

void CDynGraphWnd::DrawLevels(QPainter& painter, CDynChannel& channel, Layout layout)
{
    const TransferPlot& plot = Plot();
    const int right = plot.Plot().right;
    // In a pair the bars interleave as IN L at +30, IN R at +43, OUT L at +60 and OUT R at +73,
    // and the L and R labels below sit 1 pixel right of these.
    const int inX = right + (layout == Layout::Single ? 36 : layout == Layout::FirstOfPair ? 30 : 43);
    const int outX = right + (layout == Layout::Single ? 67 : layout == Layout::FirstOfPair ? 60 : 73);
    const double in = std::clamp(channel.GetInputLevel(), kMeterFloor, 20.0);
    const double out = std::clamp(channel.GetOutputLevel(), kMeterFloor, 20.0);
    // The yellow band runs from the input level down to the input minus the gain reduction. For
    // example, an input of -10 with 6 dB of reduction fills from Py(-10) to Py(-16). It is drawn
    // only for a compressor, and only while that end is above the floor.
    const double reduced = std::clamp(channel.GetInputLevel() - channel.GetGainReduction(), kMeterFloor, 20.0);
    DrawMeterBar(painter, in, inX, kMeterFloor);
    if (!channel.IsLeveler() && reduced > kMeterFloor)
        painter.fillRect(QRect(inX, plot.Py(in), 9, plot.Py(reduced) - plot.Py(in)), QColor(255, 255, 0));
    DrawMeterBar(painter, out, outX, kMeterFloor);
    // The marks and labels are drawn once, in the second call of a pair, after both pairs of bars
    // exist.
    if (layout == Layout::FirstOfPair)
        return;
    // The threshold marked on the IN bars, a leveler's target level on the OUT bars: at the
    // knee of the curve shown. A linked partner holds the same values, but its own pixels are
    // computed only while its curve is the one shown.
    const CDynChannel* shown = Channel();
    const int y = shown->Knee().y;
    const bool pair = layout == Layout::SecondOfPair;
    if (shown->IsLeveler()) {
        const int last = outX;
        // First a 12-pixel stripe beside the bar is painted in the window colour, to clear the
        // previous mark. For a leveler the stripe is right of the OUT bar; for a compressor it is
        // left of the first IN bar.
        painter.fillRect(QRect(last + 10, plot.Plot().top, 12, plot.Plot().Height()), palette().color(QPalette::Window));
        DrawMark(painter, last, y, pair ? right + 60 : 0, last + 10, last + 21);
    } else {
        const int first = pair ? right + 30 : inX;
        painter.fillRect(QRect(first - 12, plot.Plot().top, 12, plot.Plot().Height()), palette().color(QPalette::Window));
        DrawMark(painter, first, y, pair ? right + 43 : 0, first - 1, first - 12);
    }
    DrawLabel(painter, right + 36, plot.Plot().bottom - 42, tr("IN"));
    DrawLabel(painter, right + 60, plot.Plot().bottom - 42, tr("OUT"));
    if (layout == Layout::SecondOfPair) {
        DrawLabel(painter, right + 31, plot.Plot().top - 15, tr("L"));
        DrawLabel(painter, right + 61, plot.Plot().top - 15, tr("L"));
        DrawLabel(painter, right + 44, plot.Plot().top - 15, tr("R"));
        DrawLabel(painter, right + 74, plot.Plot().top - 15, tr("R"));
    }
}

int CDynGraphWnd::BeginDrag(int x, int y)
{
    CDynChannel* channel = Channel();
    // -1 means no drag starts: either no channel is shown or the manager refuses edits to it.
    if (!channel || !Manager()->CanEditChannel(channel->GetChannel()))
        return -1;
    return channel->HandleForClick(x, y);
}

bool CDynGraphWnd::IsOnHandle(int handle, int x, int y) const
{
    CDynChannel* channel = Channel();
    return channel && channel->HitTest(x, y) == handle;
}

PixelPoint CDynGraphWnd::HandleCentre(int handle) const
{
    CDynChannel* channel = Channel();
    if (!channel)
        return {};
    // Any handle other than the knee counts as the ratio handle. With no channel the result is a
    // default point.
    return (handle == CDynChannel::kKnee ? channel->KneeRect() : channel->RatioRect()).Centre();
}

bool CDynGraphWnd::DragTo(int handle, int x, int y)
{
    CDynChannel* channel = Channel();
    // Returns whether the channel took the move. The handle number is cast back to the channel's
    // Handle type unchecked.
    return channel && channel->Drag(static_cast<CDynChannel::Handle>(handle), x, y);
}
