/*
 * Clamps q from 8.651358596 upward, a higher floor than the peaking band, then computes the notch.
 */
#include "CNotchCoef.h"

#include "EQConstants.h"

#include <cmath>

void CNotchCoef::Clamp()
{
    ClampFrequency(20.0, 20000.0);
    ClampQ(8.651358596, 69.24876028);
}

void CNotchCoef::Compute()
{
    Clamp();
    const double s = std::sin(kPi * frequency / kSampleRate);
    const double alpha = s / q;
    const double D = 1.0 + alpha;
    b0 = 1.0 / D;
    // Equal b0 and b2 with b1 = -2 cos(w) / D put the zeros on the unit circle at the frequency.
    b1 = (4.0 * s * s - 2.0) / D;
    b2 = 1.0 / D;
    a1 = (2.0 - 4.0 * s * s) / D;
    a2 = -(1.0 - alpha) / D;
}
