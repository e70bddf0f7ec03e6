#pragma once
// Horn equaliser: a first-order high shelf whose corner frequency follows the gain.
#include "CEQCoef.h"

// Corner frequency (Hz) per 0.5 dB of gain: element 0 is the 0.5 dB row, element 35 the 18.0 dB row.
inline constexpr int kHornCornerRows = 36;
extern const double HornCornerTable[kHornCornerRows];

class CHornEQCoef : public CEQCoef {
public:
    void Compute() override;
    void Clamp() override;
    // The 0-based table element used for a gain above 0 dB (gains under 0.5 dB use the first row).
    static int CornerIndex(double dB);
};
