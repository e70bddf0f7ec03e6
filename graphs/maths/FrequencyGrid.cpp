/*
 * Snaps, steps and formats frequencies on a 241-entry grid held in 0.1 Hz units. Coarse snapping
 * rounds down to a grid entry, and coarse stepping moves to the neighbouring entry. Fine mode
 * works instead on decade-dependent steps that keep three significant digits. The grid is built
 * once and searched with binary searches, so its entries must stay in ascending order.
 */
#include "FrequencyGrid.h"
#include "NumberFormatting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// One decade of nominal frequencies, 20 Hz to 195 Hz, in 0.1 Hz.
const int kMantissas[80] = {
    200,  206,  212,  218,  224,  230,  236,  243,  250,  258,  265,  272,  280,  290,
    300,  307,  315,  325,  335,  345,  355,  365,  375,  387,  400,  412,  425,  437,
    450,  462,  475,  487,  500,  515,  530,  545,  560,  580,  600,  615,  630,  650,
    670,  690,  710,  730,  750,  775,  800,  825,  850,  875,  900,  925,  950,  975,
    1000, 1030, 1060, 1090, 1120, 1150, 1180, 1220, 1250, 1280, 1320, 1360, 1400, 1450,
    1500, 1550, 1600, 1650, 1700, 1750, 1800, 1850, 1900, 1950,
};

// Entry k is mantissa k % 80 times 10 to the power k / 80. For example, k = 85 gives 206 * 10 =
// 2060 (206 Hz), and k = 160 gives 200 * 100 = 20000 (2 kHz). The last entry, 200000, closes the
// range at 20 kHz.
struct Grid {
    int entries[kFrequencyGridSize];
    Grid()
    {
        for (int k = 0; k < 240; ++k) {
            int scale = 1;
            for (int d = 0; d < k / 80; ++d) scale *= 10;
            entries[k] = kMantissas[k % 80] * scale;
        }
        entries[240] = 200000;
    }
};

// The function-local static builds the table on first use.
const Grid& TheGrid()
{
    static const Grid grid;
    return grid;
}

constexpr long long kLowestUnits = 200;
constexpr long long kHighestUnits = 200000;

}  // namespace

int FrequencyGridEntry(int k)
{
    k = std::clamp(k, 0, kFrequencyGridSize - 1);
    return TheGrid().entries[k];
}

long long FrequencyToGridUnits(double hz)
{
    // Far outside the audio band the exact count no longer matters, only that it stays in range.
    const double hundredths = std::clamp(hz * 100.0, -1e15, 1e15);
    // Truncates to whole hundredths, then to tenths: 35.37 Hz gives 3537, then 353.7, then 353.
    return static_cast<long long>(std::trunc(std::trunc(hundredths) / 10.0));
}

long long FrequencyToSnapUnits(double hz)
{
    // One truncation of x * 100 * 0.1: a typed 35.3 (3529.9999999999995 hundredths) stays 353.
    const double tenths = std::clamp(hz * 100.0 * 0.1, -1e14, 1e14);
    return static_cast<long long>(std::trunc(tenths));
}

double SnapFrequency(double hz, BOOL fine)
{
    const long long e = FrequencyToSnapUnits(hz);
    if (fine) {
        // Fine mode keeps three significant digits by rounding to the nearest step. The step is
        // 0.1 Hz below 100 Hz, 1 Hz below 1 kHz, 10 Hz below 10 kHz and 100 Hz above that; for
        // example, 1234.5 Hz gives e = 12345, then (12395 / 100) * 100 = 12300, which is 1230 Hz.
        if (e < 1000) return e * 0.1;
        if (e < 10000) return ((e + 5) / 10) * 10 * 0.1;
        if (e < 100000) return ((e + 50) / 100) * 100 * 0.1;
        return ((e + 500) / 1000) * 1000 * 0.1;
    }
    // Clamps at the ends, so the grid searches below only run strictly inside the range.
    if (e <= kLowestUnits) return 20.0;
    if (e >= kHighestUnits) return 20000.0;
    const int* begin = TheGrid().entries;
    const int* end = begin + kFrequencyGridSize;
    // Rounds down to the largest entry not above e: 35.3 Hz gives 353, upper_bound finds 355, and
    // the result is 34.5 Hz.
    const int* above = std::upper_bound(begin, end, e);  // first entry above e
    return *(above - 1) * 0.1;
}

double StepFrequencyUp(double hz, BOOL fine, double steps)
{
    if (fine) {
        // Stepping up uses the smaller step on a boundary, while stepping down uses the larger
        // step there: from 100 Hz, up gives 101 Hz and down gives 99.9 Hz.
        if (hz < 100.0) return (hz * 10.0 + steps) * 0.1;
        if (hz < 1000.0) return hz + steps;
        if (hz < 10000.0) return (hz * 0.1 + steps) * 10.0;
        return (hz * 0.01 + steps) * 100.0;
    }
    const long long e = FrequencyToGridUnits(hz);
    if (e >= kHighestUnits) return 20000.0;
    const int* begin = TheGrid().entries;
    const int* end = begin + kFrequencyGridSize;
    // Because e is below 200000, an entry above e always exists.
    return *std::upper_bound(begin, end, e) * 0.1;
}

double StepFrequencyDown(double hz, BOOL fine, double steps)
{
    if (fine) {
        if (hz <= 100.0) return (hz * 10.0 - steps) * 0.1;
        if (hz <= 1000.0) return hz - steps;
        if (hz <= 10000.0) return (hz * 0.1 - steps) * 10.0;
        return (hz * 0.01 - steps) * 100.0;
    }
    const long long e = FrequencyToGridUnits(hz);
    if (e <= kLowestUnits) return 20.0;
    // With e above 200 and at most 200000, lower_bound never lands on the first entry, so stepping
    // back one is valid. From 20 kHz this gives 19.5 kHz.
    if (e > kHighestUnits) return 20000.0;
    const int* begin = TheGrid().entries;
    const int* end = begin + kFrequencyGridSize;
    return *(std::lower_bound(begin, end, e) - 1) * 0.1;  // last entry below e
}

std::string FormatFrequency(double hz, BOOL withUnit)
{
    char text[64];
    // For example, 2500 Hz is shown as "2.50k".
    if (hz < 100.0)
        FormatNumberInto(text, sizeof text, "%4.1f", hz);
    else if (hz < 1000.0)
        FormatNumberInto(text, sizeof text, "%4.0f", hz);
    else if (hz < 10000.0)
        FormatNumberInto(text, sizeof text, "%4.2fk", hz * 0.001);
    else
        FormatNumberInto(text, sizeof text, "%4.1fk", hz * 0.001);
    std::string result = text;
    if (withUnit) result += " Hz";
    return result;
}
