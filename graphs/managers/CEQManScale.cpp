// The scale of an equaliser-family block's graphs: frequency range and value axes, clamped as
// the Scale dialog expects, saved when the dialog opens and put back when it is cancelled.
#include "CEQMan.h"

#include "CCurveSet.h"
#include "CGraphFrame.h"
#include "FrequencyGrid.h"

#include <algorithm>

namespace {

constexpr double kLowestFrequency = 20.0;
constexpr double kHighestFrequency = 20000.0;
// One largest step per scale kind 0 to 2; the index comes from ScaleKind, which keeps it in range.
constexpr double kLargestStep[3] = {20.0, 30.0, 20.0};

}  // namespace

// -1 means graph 0's display kind; any other value is clamped to 0..2, so 5 becomes 2.
int CEQMan::ScaleKind(int kind) const
{
    if (kind == -1)
        kind = GetDisplayKind(0);
    return std::clamp(kind, 0, 2);
}

// Both the curve sets and the graph frames reload, so every view follows the new settings at once.
void CEQMan::ReloadScale()
{
    for (CCurveSet* curve : m_curveSets.Elements())
        if (curve)
            curve->ReloadGraphScales();
    for (CGraphFrame* graph : m_graphs)
        graph->LoadScale();
}

double CEQMan::GetFreqLow() const
{
    // Without settings the frequency getters fall back to 20 Hz and 20 kHz and the axis getters to
    // 0.
    return m_scale ? m_scale->GetValue(ScaleSettings::MIN_FREQUENCY) : kLowestFrequency;
}

double CEQMan::GetFreqHigh() const
{
    return m_scale ? m_scale->GetValue(ScaleSettings::MAX_FREQUENCY) : kHighestFrequency;
}

double CEQMan::GetScaleTop(int kind) const
{
    return m_scale ? m_scale->GetValue(ScaleSettings::TopIndex(ScaleKind(kind))) : 0.0;
}

double CEQMan::GetScaleBottom(int kind) const
{
    return m_scale ? m_scale->GetValue(ScaleSettings::BottomIndex(ScaleKind(kind))) : 0.0;
}

double CEQMan::GetScaleStep(int kind) const
{
    return m_scale ? m_scale->GetValue(ScaleSettings::StepIndex(ScaleKind(kind))) : 0.0;
}

// A clamped value is stored and shown too: the graphs always follow what the settings hold.
void CEQMan::SetFreqLow(double hz)
{
    if (!m_scale)
        return;
    const double high = GetFreqHigh();
    // The low end stays at least 20 Hz and below the high end; a value at or above the high end is
    // replaced by what StepFrequencyDown gives from the high end.
    if (hz < kLowestFrequency)
        hz = kLowestFrequency;
    if (hz >= high)
        hz = StepFrequencyDown(high, TRUE, 100.0);
    m_scale->SetValue(ScaleSettings::MIN_FREQUENCY, hz);
    ReloadScale();
}

void CEQMan::SetFreqHigh(double hz)
{
    if (!m_scale)
        return;
    const double low = GetFreqLow();
    if (hz > kHighestFrequency)
        hz = kHighestFrequency;
    // The high end stays at most 20 kHz and above the low end; a value at or below the low end is
    // replaced by what StepFrequencyUp gives from the low end.
    if (hz <= low)
        hz = StepFrequencyUp(low, TRUE, 100.0);
    m_scale->SetValue(ScaleSettings::MAX_FREQUENCY, hz);
    ReloadScale();
}

void CEQMan::SetScaleTop(double value, int kind)
{
    if (!m_scale)
        return;
    kind = ScaleKind(kind);
    const ScaleLimits& limits = ScaleLimits::ForKind(kind);
    // The top stays at least one step above the bottom. The kind's highest top is applied last, so
    // it wins a conflict. Example: bottom -30 and step 6 give a floor of -24, so -40 is stored as
    // -24.
    const double floor = GetScaleBottom(kind) + GetScaleStep(kind);
    if (value < floor)
        value = floor;
    if (value > limits.highestTop)
        value = limits.highestTop;
    m_scale->SetValue(ScaleSettings::TopIndex(kind), value);
    ReloadScale();
}

void CEQMan::SetScaleBottom(double value, int kind)
{
    if (!m_scale)
        return;
    kind = ScaleKind(kind);
    const ScaleLimits& limits = ScaleLimits::ForKind(kind);
    // The lowest bottom is applied first and the ceiling (top minus step) last, so the ceiling
    // wins when the two conflict.
    if (value < limits.lowestBottom)
        value = limits.lowestBottom;
    const double ceiling = GetScaleTop(kind) - GetScaleStep(kind);
    if (value > ceiling)
        value = ceiling;
    m_scale->SetValue(ScaleSettings::BottomIndex(kind), value);
    ReloadScale();
}

void CEQMan::SetScaleStep(double value, int kind)
{
    if (!m_scale)
        return;
    kind = ScaleKind(kind);
    // Bounded by the kind's smallest step and by this file's largest step.
    value = std::clamp(value, ScaleLimits::ForKind(kind).smallestStep, kLargestStep[kind]);
    m_scale->SetValue(ScaleSettings::StepIndex(kind), value);
    ReloadScale();
}

void CEQMan::SaveScale()
{
    if (!m_scale)
        return;
    // Copies every settings value; RestoreScale writes the same array back, and before any save it
    // holds zeros.
    for (int i = 0; i < ScaleSettings::kValueCount; ++i)
        m_savedScale[i] = m_scale->GetValue(i);
}

void CEQMan::RestoreScale()
{
    if (!m_scale)
        return;
    for (int i = 0; i < ScaleSettings::kValueCount; ++i)
        m_scale->SetValue(i, m_savedScale[i]);
    ReloadScale();
}
