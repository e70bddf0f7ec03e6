#include "ScaleSettings.h"

namespace {
const ScaleLimits kLimits[3] = {
    {-120.0, 120.0, 1.0},   // amplitude, dB
    {-180.0, 180.0, 10.0},  // phase, degrees
    {-120.0, 120.0, 1.0},   // group delay, ms
};

const double kDefaults[ScaleSettings::kValueCount] = {
    20.0, 20000.0,        // frequency range
    18.0, -18.0, 3.0,     // amplitude: top, bottom, step
    180.0, -180.0, 30.0,  // phase
    20.0, 0.0, 5.0,       // group delay
};
}  // namespace

const ScaleLimits& ScaleLimits::ForKind(int kind)
{
    return kind >= 0 && kind < 3 ? kLimits[kind] : kLimits[0];
}

ScaleSettings::ScaleSettings(int k) : key(k)
{
    for (int i = 0; i < kValueCount; ++i) m_values[i] = kDefaults[i];
}

double ScaleSettings::GetValue(int index) const
{
    return index >= 0 && index < kValueCount ? m_values[index] : 0.0;
}

void ScaleSettings::SetValue(int index, double value)
{
    if (index >= 0 && index < kValueCount) m_values[index] = value;
}
