/*
 * Supplies the base coefficient behaviour: a clamped identity Compute, storage of the parameters,
 * the shared clamps, and helpers that write the five coefficients as a pure gain or as a squared
 * first-order section. Subclasses clamp their fields, then fill b0 to a2 with their own formula or
 * a helper. The response engine reads the result through GetCoefficients and skips a section that
 * IsIdentity reports.
 */
#include "CEQCoef.h"

#include "EQConstants.h"

#include <cmath>

void CEQCoef::Compute()
{
    // The base class has no formula of its own; it behaves as a clamped identity.
    Clamp();
    SetIdentity();
}

void CEQCoef::Clamp()
{
    ClampFrequency(20.0, 20000.0);
    ClampEqualiserGain();
    ClampQ(0.01, 70.0);
}

BOOL CEQCoef::IsIdentity(const double* c) const
{
    // The comparison is exact, so a band that is only close to flat still counts as a filter and
    // is multiplied in.
    return c[0] == 1.0 && c[1] == 0.0 && c[2] == 0.0 && c[3] == 0.0 && c[4] == 0.0;
}

BOOL CEQCoef::SetParams(double hz, double dB, double quality, double factor, BOOL isActive)
{
    frequency = hz;
    gain = dB;
    q = quality;
    frequencyFactor = factor;
    active = isActive;
    return TRUE;
}

void CEQCoef::GetCoefficients(double out[5]) const
{
    out[0] = b0;
    out[1] = b1;
    out[2] = b2;
    out[3] = a1;
    out[4] = a2;
}

void CEQCoef::SetIdentity()
{
    b0 = 1.0;
    b1 = b2 = a1 = a2 = 0.0;
}

void CEQCoef::ClampFrequency(double low, double high)
{
    if (frequency < low) frequency = low;
    if (frequency > high) frequency = high;
}

void CEQCoef::ClampGain(double low, double high)
{
    if (gain < low) gain = low;
    if (gain > high) gain = high;
}

void CEQCoef::ClampQ(double low, double high)
{
    if (q < low) q = low;
    if (q > high) q = high;
}

void CEQCoef::ClampEqualiserGain()
{
    if (gain < -15.0) gain = -15.0;
    // The limits are not symmetric: -15 dB is kept as it is, while +15 dB becomes 14.95.
    if (gain >= 15.0) gain = 14.95;
}

void CEQCoef::SetGainFactor(double dB, double upper, double muteBelow, double muteFactor, double sign)
{
    if (dB > upper) dB = upper;
    // For example, -80 dB with muteBelow -70 gives muteFactor, and +6 dB gives about 1.995.
    const double factor = dB < muteBelow ? muteFactor : std::pow(10.0, dB / 20.0);
    b0 = factor * sign;
    b1 = b2 = a1 = a2 = 0.0;
}

CEQCoef::ShelfFactors CEQCoef::GetShelfFactors() const
{
    const double K = std::tan(kPi * frequency / kSampleRate);
    const double A = std::pow(10.0, std::fabs(gain) * 0.05);
    return {K, K * K, A, std::sqrt(A)};
}

void CEQCoef::SetSquaredSection(double n0, double n1, double nMiddle, double d0, double d1, double dMiddle)
{
    // Dividing by d0^2 makes the leading denominator term 1; a2 is negated like a1 for the
    // recurrence.
    const double D = d0 * d0;
    b0 = n0 * n0 / D;
    b1 = 2.0 * nMiddle / D;
    b2 = n1 * n1 / D;
    a1 = 2.0 * dMiddle / D;
    a2 = -d1 * d1 / D;
}
