/*
 * Clamps frequency into 20–500 Hz and gain into ±12 dB, then derives second-order coefficients
 * b0–b2, a1 and a2 by the bilinear transform, using a boost form or its exact inverse for a cut.
 */
#include "CLoAttBstCoef.h"

#include "EQConstants.h"

#include <cmath>

void CLoAttBstCoef::Clamp()
{
    ClampFrequency(20.0, 500.0);
    ClampGain(-12.0, 12.0);
}

void CLoAttBstCoef::Compute()
{
    Clamp();
    const double K = std::tan(kPi * frequency / kSampleRate);
    const double KK = K * K;
    // Gain is used by magnitude; its sign only selects the branch. For example, -6 dB gives A ≈
    // 2.0 and S ≈ 1.41.
    const double A = std::pow(10.0, std::fabs(gain) * 0.05);
    const double S = std::sqrt(A);
    if (gain >= 0) {
        const double D = (1.0 + K) * (1.0 + K);
        b0 = (1.0 + S * K) * (1.0 + S * K) / D;
        b1 = 2.0 * (A * KK - 1.0) / D;
        b2 = (1.0 - S * K) * (1.0 - S * K) / D;
        a1 = 2.0 * (1.0 - KK) / D;
        a2 = -(1.0 - K) * (1.0 - K) / D;
    } else {
        const double D = (1.0 + S * K) * (1.0 + S * K);
        b0 = (1.0 + K) * (1.0 + K) / D;
        b1 = 2.0 * (KK - 1.0) / D;
        b2 = (1.0 - K) * (1.0 - K) / D;
        a1 = 2.0 * (1.0 - A * KK) / D;
        a2 = -(1.0 - S * K) * (1.0 - S * K) / D;
    }
}
