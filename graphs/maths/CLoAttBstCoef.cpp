#include "CLoAttBstCoef.h"

void CLoAttBstCoef::Clamp()
{
    ClampFrequency(20.0, 500.0);
    ClampGain(-12.0, 12.0);
}

void CLoAttBstCoef::Compute()
{
    Clamp();
    const auto [K, KK, A, S] = GetShelfFactors();
    // A boost puts the shelf over the flat section, a cut the flat section over the shelf.
    if (gain >= 0)
        SetSquaredSection(1.0 + S * K, 1.0 - S * K, A * KK - 1.0, 1.0 + K, 1.0 - K, 1.0 - KK);
    else
        SetSquaredSection(1.0 + K, 1.0 - K, KK - 1.0, 1.0 + S * K, 1.0 - S * K, 1.0 - A * KK);
}
