/*
 * Clamps only frequency, then computes the first-order high-pass; q and gain are unused.
 */
#include "CHPF6Coef.h"

#include "EQConstants.h"

#include <cmath>

void CHPF6Coef::Clamp()
{
    ClampFrequency(20.0, 20000.0);
}

void CHPF6Coef::Compute()
{
    Clamp();
    // A frequencyFactor above 1 shrinks K, which lowers the corner.
    const double K = std::tan(kPi * frequency / kSampleRate) / frequencyFactor;
    const double D = 1.0 + K;
    b0 = 1.0 / D;
    b1 = -1.0 / D;
    b2 = 0.0;
    a1 = (1.0 - K) / D;
    a2 = 0.0;
}
