/*
 * Converts sample counts at 48 kHz to and from delay units, using each unit's rate in units per
 * second. For example, 48 samples in milliseconds is 48 * 1000 / 48000 = 1.000.
 */
#include "GraphDelayUnits.h"

#include <cmath>

namespace {

// Units per second for each delay unit, or 0 for an unknown unit.
double UnitRate(int unit)
{
    switch (unit) {
    case DELAY_MS: return 1000.0;
    case DELAY_METRES: return 340.0;
    case DELAY_INCHES: return 13386.0;
    case DELAY_FEET: return 1115.0;
    default: return 0.0;
    }
}

}  // namespace

double SamplesToUnits(WORD samples, int unit)
{
    const double s = samples;
    const double rate = UnitRate(unit);
    if (rate == 0.0) return s;
    const double v = s * rate / 48000.0;
    return std::trunc(v * 1000.0 + 0.5) * 0.001;
}

WORD UnitsToSamples(double amount, int unit, WORD maxSamples)
{
    const double rate = UnitRate(unit);
    if (!(amount > 0.0) || rate == 0.0) return 0;
    // Rounds to the nearest sample below the limit: 1 metre gives 48000 / 340 = 141.18, which
    // becomes 141. Amounts at or beyond the limit return maxSamples.
    if (amount < maxSamples * rate / 48000.0)
        return static_cast<WORD>(std::trunc(amount * 48000.0 / rate + 0.5));
    return maxSamples;
}
