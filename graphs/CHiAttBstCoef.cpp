/*
 * Clamps frequency and gain into the high band's ranges, then derives second-order coefficients
 * b0–b2, a1 and a2 by the bilinear transform, with separate boost and cut forms.
 */
#include "CHiAttBstCoef.h"

#include "EQConstants.h"

#include <cmath>

void CHiAttBstCoef::Clamp()
{
    ClampFrequency(6000.0, 20000.0);
    ClampGain(-12.0, 12.0);
}

void CHiAttBstCoef::Compute()
{
    Clamp();
    // K is the prewarped bilinear term; Clamp keeps the frequency in 6–20 kHz before tan is taken.
    const double K = std::tan(kPi * frequency / kSampleRate);
    const double KK = K * K;
    // Linear amplitude of |gain| dB: 12 dB gives A ≈ 3.98 and S ≈ 2.0.
    const double A = std::pow(10.0, std::fabs(gain) * 0.05);
    const double S = std::sqrt(A);
    if (gain >= 0) {
        const double D = (1.0 + K) * (1.0 + K);
        b0 = (S + K) * (S + K) / D;
        b1 = 2.0 * (KK - A) / D;
        b2 = (S - K) * (S - K) / D;
        a1 = 2.0 * (1.0 - KK) / D;
        a2 = -(1.0 - K) * (1.0 - K) / D;
    } else {
        const double D = (S + K) * (S + K);
        b0 = (1.0 + K) * (1.0 + K) / D;
        b1 = 2.0 * (KK - 1.0) / D;
        b2 = (1.0 - K) * (1.0 - K) / D;
        a1 = 2.0 * (A - KK) / D;
        a2 = -(S - K) * (S - K) / D;
    }
}
