#include "PlotMapping.h"

#include <algorithm>
#include <cmath>

namespace {

// Round by adding 0.5 and truncating, as every graph of the program does. The offset is kept
// within a range an int holds, so a value far off the plot (or infinite) lands far off screen.
int RoundOffset(double offset)
{
    if (std::isnan(offset)) return 0;
    offset = std::clamp(offset, -1e7, 1e7);
    return static_cast<int>(offset + 0.5);
}

}  // namespace

PlotPoint ValueToPoint(double hz, double value, double minHz, double maxHz, double bottom, double top,
                       const PlotRect& plot)
{
    PlotPoint p;
    const double logSpan = std::log10(maxHz) - std::log10(minHz);
    double xOffset = 0.0;
    if (logSpan != 0.0)
        xOffset = plot.Width() * 1000.0 / logSpan * (std::log10(hz) - std::log10(minHz)) * 0.001;
    p.x = plot.left + RoundOffset(xOffset);

    if (value < kMissingValueBelow) {
        p.y = plot.bottom;
    } else {
        const double valueSpan = top - bottom;
        double yOffset = 0.0;
        if (valueSpan != 0.0) yOffset = plot.Height() * 1000.0 / valueSpan * (top - value) * 0.001;
        p.y = plot.top + RoundOffset(yOffset);
    }
    return p;
}

void PointToValue(int x, int y, double minHz, double maxHz, double bottom, double top, const PlotRect& plot,
                  double* hz, double* value)
{
    const double logSpan = std::log10(maxHz) - std::log10(minHz);
    const double xFraction = plot.Width() != 0 ? double(x - plot.left) / plot.Width() : 0.0;
    const double yFraction = plot.Height() != 0 ? double(y - plot.top) / plot.Height() : 0.0;
    if (hz) *hz = minHz * std::pow(10.0, logSpan * xFraction);
    if (value) *value = top - yFraction * (top - bottom);
}

double StepValueUp(double value, double step)
{
    const long double s = step;
    return static_cast<double>((value / s + 1.0L) * s);
}

double StepValueDown(double value, double step)
{
    const long double s = step;
    return static_cast<double>((value / s - 1.0L) * s);
}
