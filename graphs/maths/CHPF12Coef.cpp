/*
 * Clamps frequency to 20 Hz-20 kHz and q to 0.5-2.562915, then computes the second-order high-pass
 * from K = tan(pi f / fs).
 */
#include "CHPF12Coef.h"

#include "EQConstants.h"

#include <cmath>

void CHPF12Coef::Clamp()
{
    ClampFrequency(20.0, 20000.0);
    ClampQ(0.5, 2.562915);
}

void CHPF12Coef::Compute()
{
    Clamp();
    // A frequencyFactor above 1 shrinks K, which lowers the drawn corner.
    const double K = std::tan(kPi * frequency / kSampleRate) / frequencyFactor;
    const double KK = K * K;
    const double D = 1.0 + K / q + KK;
    b0 = 1.0 / D;
    b1 = -2.0 / D;
    b2 = 1.0 / D;
    a1 = 2.0 * (1.0 - KK) / D;
    a2 = -(1.0 - K / q + KK) / D;
}
