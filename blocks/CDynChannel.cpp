/*
 * Turns one compressor or leveler channel's settings from CCompMan into pixel geometry on the
 * current TransferPlot, and turns pointer positions back into settings. Recalc caches the knee,
 * the curve end, the handle rectangles, the make-up offset and the leveler shift. CurveLines,
 * MakeUpLines and the hit tests read only these cached values, so Recalc must run after any
 * setting or plot change; Drag calls it after each step. The meter getters read system records
 * through the data store only while the unit is on line.
 */
#include "CDynChannel.h"

#include "CCompMan.h"
#include "CDataMan.h"
#include "CDeviceMan.h"
#include "MeterReading.h"

#include <algorithm>
#include <cmath>

namespace {
// Ratios by index 0..6. Index 7, one past the end of the table, stands for an infinite ratio and
// gives a flat curve above the knee.
constexpr double kRatios[] = {1, 2, 3, 4, 8, 12, 20};
constexpr int kInfiniteRatio = 7;
constexpr double kLowestKneeClick = -70.0;
} // namespace

CDynChannel::CDynChannel(CCompMan& manager, int channel) : CTransferCurve(channel), m_manager(manager) {}

bool CDynChannel::IsLeveler() const
{
    return m_manager.GetMode(GetChannel(), -1) == CCompMan::kModeLeveler;
}

void CDynChannel::Recalc()
{
    const TransferPlot* plot = CurrentPlot();
    if (!plot)
        return;
    const double level = m_manager.GetThreshold(GetChannel(), -1); // the target level of a leveler
    const double gain = m_manager.GetGain(GetChannel(), -1);
    const int ratio = IsLeveler() ? kInfiniteRatio : std::clamp(m_manager.GetRatio(GetChannel(), -1), 0, kInfiniteRatio);
    // A leveler's knee input lies gain dB below its target level, so the gain works as the most it
    // can lift.
    const double kneeIn = IsLeveler() ? level - gain : level;
    m_knee = plot->DbToPoint(kneeIn, level);
    // The output at the right edge rises above the threshold by the input's excess divided by the
    // ratio. With index 3 (4) it climbs a quarter of that distance; with an infinite ratio it
    // stays at the threshold.
    const double endDb = ratio == kInfiniteRatio ? level : level + (TransferPlot::kMaxDb - level) / kRatios[ratio];
    m_end = {plot->Plot().right, ratio == kInfiniteRatio ? m_knee.y : plot->Py(endDb)};
    // A 9-pixel square around the knee. The ratio handle sits just right of the plot at the
    // curve's end.
    m_kneeRect = {m_knee.x - 4, m_knee.y - 4, m_knee.x + 5, m_knee.y + 5};
    m_ratioRect = {plot->Plot().right + 1, m_end.y - 5, plot->Plot().right + 12, m_end.y + 6};
    // The make-up offset is the gain's height in pixels. It is 0 for a leveler, so MakeUpLines
    // returns nothing.
    m_gainOffset = IsLeveler() ? 0 : plot->Py(level) - plot->Py(level + gain);
    m_shift = IsLeveler() ? plot->Px(level) - plot->Px(kneeIn) : 0;
}

std::vector<CDynChannel::Segment> CDynChannel::CurveLines() const
{
    const TransferPlot* plot = CurrentPlot();
    if (!plot)
        return {};
    // Starting left of the plot by m_shift keeps a leveler's lower segment passing through its
    // shifted knee.
    const PixelPoint start{plot->Plot().left - m_shift, plot->Plot().bottom};
    return {{start, m_knee}, {m_knee, m_end}};
}

std::vector<CDynChannel::Segment> CDynChannel::MakeUpLines() const
{
    const TransferPlot* plot = CurrentPlot();
    if (!plot || m_gainOffset == 0)
        return {};
    const PixelPoint start{plot->Plot().left, plot->Plot().bottom - m_gainOffset};
    const PixelPoint knee{m_knee.x, m_knee.y - m_gainOffset};
    const PixelPoint end{m_end.x, m_end.y - m_gainOffset};
    return {{start, knee}, {knee, end}};
}

CDynChannel::Handle CDynChannel::HitTest(int x, int y) const
{
    // The knee is tested first with a 5-pixel margin, so it wins where the two zones overlap.
    if (m_kneeRect.Inflated(5).Contains(x, y))
        return kKnee;
    if (!IsLeveler() && m_ratioRect.Inflated(3).Contains(x, y))
        return kRatio;
    return kNone;
}

CDynChannel::Handle CDynChannel::HandleForClick(int x, int y) const
{
    const Handle hit = HitTest(x, y);
    if (hit != kNone)
        return hit;
    const TransferPlot* plot = CurrentPlot();
    if (IsLeveler() || !plot)
        return kKnee;
    double inDb = 0.0, outDb = 0.0;
    plot->PointToDb(x, y, &inDb, &outDb);
    // Input is read from the click position. A click between -70 dB and the threshold takes the
    // knee, and a louder or much quieter click takes the ratio.
    return inDb >= kLowestKneeClick && inDb <= m_manager.GetThreshold(GetChannel(), -1) ? kKnee : kRatio;
}

bool CDynChannel::Drag(Handle handle, int x, int y)
{
    const TransferPlot* plot = CurrentPlot();
    if (!plot || handle == kNone)
        return false;
    double inDb = 0.0, outDb = 0.0;
    plot->PointToDb(x, y, &inDb, &outDb);
    bool changed = false;
    if (handle == kKnee) {
        // The larger of the two coordinates in dB is truncated to whole dB, so moving up or right
        // both raise the threshold.
        changed = m_manager.SetThreshold(GetChannel(), static_cast<int>(std::trunc(std::max(inDb, outDb)))) != FALSE;
    } else {
        const double threshold = m_manager.GetThreshold(GetChannel(), -1);
        int index = kInfiniteRatio;
        // An output at or below the threshold leaves the ratio infinite. Otherwise the needed
        // ratio is the first table entry at least as large. An output a third of the way to kMaxDb
        // asks for 3, giving index 2; asking for more than 20 runs off the table, giving index 7.
        if (outDb > threshold) {
            const double wanted = (TransferPlot::kMaxDb - threshold) / (outDb - threshold);
            const auto first = std::find_if(std::begin(kRatios), std::end(kRatios), [&](double r) { return r >= wanted; });
            index = static_cast<int>(first - std::begin(kRatios));
        }
        changed = m_manager.StoreRatio(GetChannel(), index, CCompMan::kUndoWords) != FALSE;
    }
    // Recalc runs even when the store refused the value, so the handles snap back to what is
    // stored.
    Recalc();
    return changed;
}

bool CDynChannel::IsOnline() const
{
    CDeviceMan* unit = m_manager.GetUnit();
    return unit && unit->IsOnline();
}

double CDynChannel::GetInputLevel() const
{
    if (!IsOnline())
        return MeterReading::kSilent;
    using L = Layout0853;
    const int record = m_manager.IsInputSide() ? L::SysInputDynLevel(GetChannel()) : L::SysOutputDynLevel(GetChannel());
    return MeterReading::LevelDb(m_manager.GetDataMan()->SystemRecord(record).value);
}

double CDynChannel::GetGainReduction() const
{
    if (!IsOnline())
        return -MeterReading::kSilent;
    using L = Layout0853;
    const int record = m_manager.IsInputSide() ? L::SysInputChannelLamp(GetChannel()) : L::SysOutputChannelLamp(GetChannel());
    return MeterReading::ReductionDb(m_manager.GetDataMan()->SystemRecord(record).value);
}

double CDynChannel::GetOutputLevel() const
{
    // Make-up gain counts only while the channel is on. With input -10, reduction 6 and gain 3,
    // the output reads -13 dB.
    const double on = m_manager.GetOnOff(GetChannel(), -1) != 0 ? m_manager.GetGain(GetChannel(), -1) : 0.0;
    return GetInputLevel() - GetGainReduction() + on;
}
