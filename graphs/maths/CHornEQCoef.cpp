#include "CHornEQCoef.h"

#include "EQConstants.h"

#include <cmath>

const double HornCornerTable[kHornCornerRows] = {
    21989, 21248, 20736, 20345, 20034, 19779, 19566, 19387, 19234, 19103, 18989, 18891,
    18806, 18731, 18666, 18608, 18558, 18514, 18474, 18440, 18409, 18382, 18358, 18337,
    18318, 18301, 18287, 18273, 18262, 18251, 18242, 18234, 18226, 18220, 18214, 18209,
};

void CHornEQCoef::Clamp()
{
    ClampGain(0.0, 18.0);
}

int CHornEQCoef::CornerIndex(double dB)
{
    // Row n of the table covers n x 0.5 dB; a gain under 0.5 dB has no row of its own and
    // takes the 0.5 dB corner rather than reading before the table.
    int row = static_cast<int>(2.0 * dB);
    if (row < 1) row = 1;
    if (row > kHornCornerRows) row = kHornCornerRows;
    return row - 1;
}

void CHornEQCoef::Compute()
{
    Clamp();
    if (gain <= 0.0) {
        SetIdentity();
        return;
    }
    frequency = HornCornerTable[CornerIndex(gain)];
    const double w = 2.0 * kPi * frequency / kSampleRate;
    const double c = (std::sin(w) - 1.0) / std::cos(w);
    // The shelf's high-frequency gain is the set gain plus 1.6 dB.
    const double M = std::pow(10.0, (gain + 1.6) * 0.05) * (1.0 - c);
    b0 = (M + c + 1.0) / 2.0;
    b1 = (c + 1.0 - M) / 2.0;
    b2 = 0.0;
    a1 = -c;
    a2 = 0.0;
}
