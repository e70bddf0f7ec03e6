/*
 * Clamps, then computes the all-pass biquad for drawing; q keeps the peaking band's limits, and
 * gain is ignored.
 */
#include "CAPFCoef.h"

#include "EQConstants.h"

#include <cmath>

void CAPFCoef::Clamp()
{
    ClampFrequency(20.0, 20000.0);
    ClampQ(0.266666667, 69.24876028);
}

void CAPFCoef::Compute()
{
    Clamp();
    const double s = std::sin(kPi * frequency / kSampleRate);
    const double alpha = s / q;
    const double D = 1.0 + alpha;
    b0 = (1.0 - alpha) / D;
    // 4 s^2 - 2 is -2 cos(2 pi f / fs), and a1 and a2 carry the sign the engine's recurrence adds.
    b1 = (4.0 * s * s - 2.0) / D;
    b2 = 1.0;  // b2 = (1 + alpha) / D, which is exactly 1
    a1 = (2.0 - 4.0 * s * s) / D;
    a2 = -(1.0 - alpha) / D;
}
