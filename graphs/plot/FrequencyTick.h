#pragma once
// Vertical grid lines of a logarithmic frequency axis: one at 1 ... 9 times each power of ten,
// labelled at 1, 2 and 5 times it.
#include "PlotGeometry.h"
#include "WinTypes.h"

#include <vector>

struct FrequencyTick {
    double frequency = 0.0;
    int x = 0;
    BOOL labelled = FALSE;
};

// The ticks from minHz to maxHz placed across rect; empty for a range that is not ascending
// and positive.
std::vector<FrequencyTick> BuildFrequencyTicks(double minHz, double maxHz, const PlotRect& rect);
