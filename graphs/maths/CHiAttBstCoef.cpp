#include "CHiAttBstCoef.h"

void CHiAttBstCoef::Clamp()
{
    ClampFrequency(6000.0, 20000.0);
    ClampGain(-12.0, 12.0);
}

void CHiAttBstCoef::Compute()
{
    Clamp();
    const auto [K, KK, A, S] = GetShelfFactors();
    // A boost puts the shelf over the flat section, a cut the flat section over the shelf.
    if (gain >= 0)
        SetSquaredSection(S + K, S - K, KK - A, 1.0 + K, 1.0 - K, 1.0 - KK);
    else
        SetSquaredSection(1.0 + K, 1.0 - K, KK - 1.0, S + K, S - K, A - KK);
}
