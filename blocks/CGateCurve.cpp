/*
 * Computes the pixel geometry of one input's gate transfer curve from the threshold, hysteresis
 * and depth held by the automix manager, and writes a dragged threshold back to the device data.
 * Recalc caches the handle, the hysteresis corners and the curve ends in pixels for the current
 * plot. Lines and HitTest read only that cache, so Recalc must run after any change of the values
 * or of the plot before they are used. Drag turns a pixel into levels, sets the threshold through
 * SetThreshold and recalculates. GetLevel reads the meter records and does not touch the geometry.
 */
#include "CGateCurve.h"

#include "CAutomixMan.h"
#include "CDataMan.h"
#include "CDeviceMan.h"
#include "BlockSupport.h"
#include "ElementType.h"
#include "Layout0853.h"
#include "MeterReading.h"

#include <algorithm>
#include <cmath>

namespace {
// Depth at or below which Lines treats the gate as fully closed: the verticals run to the plot
// bottom and no closed-gate line is drawn.
constexpr int kClosedDepth = -70;
} // namespace

CGateCurve::CGateCurve(CAutomixMan& manager, int channel) : CTransferCurve(channel), m_manager(manager) {}

int CGateCurve::GetThreshold(int memory) const { return m_manager.GetGateThreshold(GetChannel(), memory); }
int CGateCurve::GetHysteresis(int memory) const { return m_manager.GetGateHysteresis(GetChannel(), memory); }
int CGateCurve::GetDepth(int memory) const { return m_manager.GetGateDepth(GetChannel(), memory); }

void CGateCurve::Recalc()
{
    const TransferPlot* plot = CurrentPlot();
    // With no current plot the cached points keep their previous values.
    if (!plot)
        return;
    const double t = GetThreshold();
    const double h = GetHysteresis();
    const double d = GetDepth();
    m_handle = plot->DbToPoint(t, t);
    // The handle rect spans from 4 pixels before the handle to 5 after it on each axis: a handle
    // at (100, 50) gives {96, 46, 105, 55}.
    m_handleRect = {m_handle.x - 4, m_handle.y - 4, m_handle.x + 5, m_handle.y + 5};
    m_upper = plot->DbToPoint(t + h, t + h);
    m_lower = plot->DbToPoint(t - h, t - h);
    // Lines reads only the y of the two depth points, at output T - H + D and T + H + D; with zero
    // depth these equal the y of the lower and upper corners, which the else branch takes without
    // converting again.
    if (d != 0.0) {
        m_depthLow = plot->DbToPoint(t + h, t - h + d);
        m_depthHigh = plot->DbToPoint(t - h, t + h + d);
    } else {
        m_depthLow = {m_upper.x, m_lower.y};
        m_depthHigh = {m_lower.x, m_upper.y};
    }
    // The closed-gate line's end at the plot's right edge, at output 20 + D.
    m_rightEnd = {plot->Plot().right, plot->Py(20.0 + d)};
    // For a negative depth this y can fall below the plot; Lines clips it to the bottom.
    m_bottomEnd = {plot->Px(TransferPlot::kMinDb - d), plot->Py(d + TransferPlot::kMinDb)};
}

std::vector<CGateCurve::Segment> CGateCurve::Lines() const
{
    const TransferPlot* plot = CurrentPlot();
    if (!plot)
        return {};
    const PixelRect& area = plot->Plot();
    const bool closedOff = GetDepth() <= kClosedDepth;
    // A vertical from a point down to y, clipped to the plot bottom (pixel y grows downward), or
    // straight to the bottom when the gate is closed off.
    auto downTo = [&](PixelPoint from, int y) {
        return Segment{from, {from.x, y > area.bottom || closedOff ? area.bottom : y}};
    };
    // These three segments are always present: from the top-right corner to the handle, from the
    // handle to the lower corner, and the vertical at T - H.
    std::vector<Segment> lines{{{area.right, area.top}, m_handle}, {m_handle, m_lower}, downTo(m_lower, m_depthLow.y)};
    // When T + H lies at or past the right edge there is no vertical there, and the closed-gate
    // line starts at m_rightEnd instead.
    const bool upperInside = m_upper.x < area.right;
    if (upperInside)
        lines.push_back(downTo(m_upper, m_depthHigh.y));
    // The closed-gate line is drawn only when it starts above the plot bottom and the depth does
    // not close the gate off.
    if (m_depthHigh.y < area.bottom && !closedOff) {
        const PixelPoint start = upperInside ? PixelPoint{m_upper.x, m_depthHigh.y} : m_rightEnd;
        const PixelPoint end = m_bottomEnd.y > area.bottom ? PixelPoint{m_bottomEnd.x, area.bottom} : m_bottomEnd;
        lines.push_back({start, end});
    }
    return lines;
}

int CGateCurve::HitTest(int x, int y) const
{
    // Only the one handle can be hit, anywhere within the handle rect grown by 5 pixels.
    return m_handleRect.Inflated(5).Contains(x, y) ? 0 : -1;
}

bool CGateCurve::Drag(int x, int y)
{
    const TransferPlot* plot = CurrentPlot();
    if (!plot)
        return false;
    double inDb = 0.0, outDb = 0.0;
    plot->PointToDb(x, y, &inDb, &outDb);
    // Truncation is toward zero: inDb -40.7 and outDb -42.3 give -40.
    const bool changed = SetThreshold(static_cast<int>(std::trunc(std::max(inDb, outDb))));
    // Recalc runs even when the threshold stayed the same, so the cache follows the current plot.
    Recalc();
    return changed;
}

bool CGateCurve::SetThreshold(int dB)
{
    const int channel = GetChannel();
    // The comparison comes after clamping, so further drags past a limit return false and record
    // no undo.
    dB = std::clamp(dB, static_cast<int>(CAutomixMan::kMinGateThreshold), static_cast<int>(CAutomixMan::kMaxGateThreshold));
    if (dB == GetThreshold())
        return false;
    // The undo step covers the edited channel's gate record only.
    m_manager.RecordUndo(channel, ET_GATE, Layout0853::Gate(channel), CAutomixMan::kUndoGateThreshold, FALSE);
    WriteThreshold(channel, dB);
    // This flush comes before the partner's write, which is why that write stays pending until the
    // next edit.
    m_manager.GetDataMan()->FlushPending();
    if (m_manager.IsPairLinked(channel))
        WriteThreshold(m_manager.GetPartnerChannel(channel), dB);
    return true;
}

void CGateCurve::WriteThreshold(int channel, int dB)
{
    CDataMan& store = *m_manager.GetDataMan();
    // The four words of the gate's records are read from the edit memory (-1); only the first
    // word's high half becomes dB, and all four are written back together.
    const int head = Layout0853::Gate(channel);
    DWORD words[4];
    for (int i = 0; i < 4; ++i)
        words[i] = store.MemoryRecord(-1, head + i).value;
    words[0] = WithHighHalf(words[0], dB);
    store.SetParamWords(head, 4, words[0], words[1], words[2], words[3], PRF_SEND);
}

double CGateCurve::GetLevel(int input, bool inputOnly) const
{
    // Off line the level reads as silence, whatever inputOnly asks for.
    if (!m_manager.IsConnected())
        return MeterReading::kSilent;
    const CDataMan& store = *m_manager.GetDataMan();
    const double in = MeterReading::LevelDb(store.SystemRecord(Layout0853::SysInputLevel(input)).value);
    if (inputOnly)
        return in;
    // The output level is the input level plus the gate's gain in dB.
    return in + MeterReading::GainDb(store.SystemRecord(Layout0853::SysGateGain(input)).value);
}
