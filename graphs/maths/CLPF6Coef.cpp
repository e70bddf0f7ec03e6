/*
 * Clamps only frequency, then computes the first-order low-pass; q and gain are unused.
 */
#include "CLPF6Coef.h"

#include "EQConstants.h"

#include <cmath>

void CLPF6Coef::Clamp()
{
    ClampFrequency(20.0, 20000.0);
}

void CLPF6Coef::Compute()
{
    Clamp();
    // A frequencyFactor above 1 grows K, which raises the corner.
    const double K = std::tan(kPi * frequency / kSampleRate) * frequencyFactor;
    const double D = 1.0 + K;
    b0 = K / D;
    b1 = K / D;
    b2 = 0.0;
    a1 = (1.0 - K) / D;
    a2 = 0.0;
}
