/*
 * Holds one shared grid of row frequencies and per-row sine and cosine values, built on the first
 * Get, and maps a frequency to its nearest row.
 */
#include "ResponseGrid.h"

#include "EQConstants.h"

#include <cmath>

const ResponseGrid& ResponseGrid::Get()
{
    static const ResponseGrid grid;
    return grid;
}

int ResponseGrid::RowOf(double hz)
{
    // Zero, negative and NaN get -1; the ±1e6 bounds keep the int cast in range. Example: 1000 Hz
    // gives 136.4, so row 136.
    if (!(hz > 0.0)) return -1;
    const double row = 240.0 * std::log10(hz / 20.0) / std::log10(20000.0 / 20.0) + 0.5;
    if (row < -1e6) return -1;
    if (row > 1e6) return kRows;
    return static_cast<int>(row);
}

ResponseGrid::ResponseGrid()
{
    for (int i = 0; i < kRows; ++i) {
        frequency[i] = std::pow(10.0, 1.3 + i / 80.0);
        const double w = 2.0 * kPi * 20.0 * std::pow(10.0, i / 80.0) / kSampleRate;
        cosW[i] = std::cos(w);
        cos2W[i] = std::cos(2.0 * w);
        sinW[i] = std::sin(w);
        sin2W[i] = std::sin(2.0 * w);
        delayOmega[i] = 2.0 * kPi * 20.0 * std::pow(1000.0, i / 240.0) / kSampleRate;
    }
}
