#pragma once
// Mapping between (frequency, value) and pixels of a graph with a logarithmic frequency axis
// and a linear value axis (the top value at the top of the plot), and the value-axis steps.
#include "PlotGeometry.h"

// Values below this mark a missing value; they are placed on the bottom edge of the plot.
inline constexpr double kMissingValueBelow = -99999999.0;

PlotPoint ValueToPoint(double hz, double value, double minHz, double maxHz, double bottom, double top,
                       const PlotRect& plot);
void PointToValue(int x, int y, double minHz, double maxHz, double bottom, double top, const PlotRect& plot,
                  double* hz, double* value);

double StepValueUp(double value, double step);
double StepValueDown(double value, double step);
