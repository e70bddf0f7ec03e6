#include "CPEQCoef.h"

#include "EQConstants.h"

#include <cmath>

void CPEQCoef::Clamp()
{
    ClampFrequency(20.0, 20000.0);
    ClampEqualiserGain();
    ClampQ(0.266666667, 69.24876028);
}

void CPEQCoef::Compute()
{
    Clamp();
    const double K = std::tan(kPi * frequency / kSampleRate);
    const double KK = K * K;
    const double A = std::pow(10.0, std::fabs(gain) * 0.05);
    const double V = A * K / q;
    const double W = K / q;
    // A cut is the exact inverse of the boost of the same size: numerator and denominator swap.
    const double boost = gain >= 0 ? V : W;
    const double cut = gain >= 0 ? W : V;
    const double D = 1.0 + cut + KK;
    b0 = (1.0 + boost + KK) / D;
    b1 = 2.0 * (KK - 1.0) / D;
    b2 = (1.0 - boost + KK) / D;
    a1 = 2.0 * (1.0 - KK) / D;
    a2 = -(1.0 - cut + KK) / D;
}
