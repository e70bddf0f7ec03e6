#include "FrequencyTick.h"

#include "PlotMapping.h"

#include <cmath>

namespace {
// Far more than any audio range needs (about nine per decade); only a runaway range hits it.
constexpr size_t kMaxTicks = 2000;
}

std::vector<FrequencyTick> BuildFrequencyTicks(double minHz, double maxHz, const PlotRect& rect)
{
    std::vector<FrequencyTick> ticks;
    // An inverted range has no tick; a range of one frequency has that one.
    if (!(minHz > 0.0) || !std::isfinite(minHz) || !std::isfinite(maxHz)) return ticks;

    double d = std::pow(10.0, std::trunc(std::log10(minHz)));
    const double multiple = minHz / d;
    double f = multiple == std::floor(multiple) ? minHz : (std::floor(multiple) + 1.0) * d;
    while (f <= maxHz && ticks.size() < kMaxTicks) {
        if (f == 10.0 * d) d *= 10.0;
        const int m = static_cast<int>(f / d);
        FrequencyTick tick;
        tick.frequency = f;
        tick.labelled = m == 1 || m == 2 || m == 5;
        tick.x = ValueToPoint(f, 0.0, minHz, maxHz, 0.0, 1.0, rect).x;
        ticks.push_back(tick);
        f += d;
    }
    return ticks;
}
