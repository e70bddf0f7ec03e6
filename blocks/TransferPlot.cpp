/*
 * Lays a square plot into a graph window and maps decibels to pixels and back on it. It also gives
 * the grid values and the coloured parts of a meter bar.
 */
#include "TransferPlot.h"

#include <cmath>

void TransferPlot::Layout(const PixelRect& full)
{
    m_full = full;
    // 16 px go to the top and 35 to the right, and the plot is cut square to its shorter side.
    // Then 20 px go to the left and bottom labels, so a 300 x 216 window leaves a 180 x 180 plot
    // at left 20, top 16.
    PixelRect plot{full.left, full.top + 16, full.right - 35, full.bottom};
    if (plot.Height() < plot.Width())
        plot.right = plot.left + plot.Height();
    else if (plot.Width() < plot.Height())
        plot.bottom = plot.top + plot.Width();
    plot.left += 20;
    plot.bottom -= 20;
    m_plot = plot;
}

PixelRect TransferPlot::HorizontalLabels() const
{
    return {m_plot.left, m_plot.bottom + 4, m_plot.right, m_plot.bottom + 20};
}

PixelRect TransferPlot::VerticalLabels() const
{
    return {m_plot.left - 24, m_plot.top, m_plot.left - 4, m_plot.bottom};
}

// k pixels per 1000 dB, the same on both axes; truncation toward zero as the unit's own tools do.
int TransferPlot::Px(double dB) const
{
    if (dB > kRightEdge)
        return m_plot.right;
    // The height serves both axes because Layout leaves the plot square.
    const double k = m_plot.Height() * 1000.0 / (kMaxDb - kMinDb);
    return m_plot.left + static_cast<int>(std::trunc(k * (dB - kMinDb) * 0.001 + 0.5));
}

int TransferPlot::Py(double dB) const
{
    // NaN also fails this test and lands on the bottom edge.
    if (!(dB >= kBottomEdge))
        return m_plot.bottom;
    const double k = m_plot.Height() * 1000.0 / (kMaxDb - kMinDb);
    return m_plot.top + static_cast<int>(std::trunc(k * (kMaxDb - dB) * 0.001 + 0.5));
}

void TransferPlot::PointToDb(int px, int py, double* x, double* y) const
{
    // An empty plot (a window not laid out yet) maps everything to the minimum.
    *x = m_plot.Width() > 0 ? kMinDb + (kMaxDb - kMinDb) * (px - m_plot.left) / m_plot.Width() : kMinDb;
    *y = m_plot.Height() > 0 ? kMaxDb - (kMaxDb - kMinDb) * (py - m_plot.top) / m_plot.Height() : kMinDb;
}

std::vector<double> TransferPlot::GridValues()
{
    std::vector<double> values;
    // 0 comes first, then the negative values; neither end of the range is included.
    for (double v = 0.0; v < kMaxDb; v += kStepDb)
        values.push_back(v);
    for (double v = -kStepDb; v > kMinDb; v -= kStepDb)
        values.push_back(v);
    return values;
}

std::vector<TransferPlot::BarPart> TransferPlot::MeterBar(double dB, double floor) const
{
    std::vector<BarPart> parts{{Py(20.0), Py(floor), MeterColour::Black}};
    auto add = [&](double from, double to, MeterColour colour) {
        // A part is added only when its top pixel lies above its bottom one, so an empty range
        // adds nothing.
        if (Py(from) < Py(to))
            parts.push_back({Py(from), Py(to), colour});
    };
    double value = dB;
    // Example: 19 dB gives red from 19 to 17, orange from 17 to 0 and green from 0 to floor over
    // the black background; -10 dB gives only green.
    if (value > 17.0) {
        add(value, 17.0, MeterColour::Red);
        value = 17.0;
    }
    if (value > 0.0) {
        add(value, 0.0, MeterColour::Orange);
        value = 0.0;
    }
    add(value, floor, MeterColour::Green);
    return parts;
}
