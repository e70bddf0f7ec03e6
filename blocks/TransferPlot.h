#pragma once
// The square output-over-input plot of the dynamics graphs (compressor and leveler, gate): its
// layout in the window, the mapping between dB and pixels and the parts of its level meters.
// Plain geometry: the widgets draw what it computes, the curve models hit-test against it.
#include <vector>

struct PixelPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct PixelSegment
{
    PixelPoint from;
    PixelPoint to;
};

// Left and top inside, right and bottom outside, as window rectangles are.
struct PixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    PixelRect Inflated(int by) const { return {left - by, top - by, right + by, bottom + by}; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    PixelPoint Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool operator==(const PixelRect&) const = default;
};

class TransferPlot
{
public:
    // Both axes share the range and the step, so the plot is square in dB as in pixels.
    static constexpr double kMinDb = -75.0;
    static constexpr double kMaxDb = 20.1;
    static constexpr double kStepDb = 10.0;
    // Past these a value is pinned to the right or to the bottom edge.
    static constexpr double kRightEdge = 99999999.0;
    static constexpr double kBottomEdge = -99999999.0;

    // The plot takes the window's client rectangle less 16 pixels above and 35 on the right
    // (the meters), made square by its shorter side, less 20 pixels on the left and below for
    // the labels.
    void Layout(const PixelRect& full);
    const PixelRect& Full() const { return m_full; }
    const PixelRect& Plot() const { return m_plot; }
    PixelRect HorizontalLabels() const;
    PixelRect VerticalLabels() const;

    int Px(double dB) const;
    int Py(double dB) const;
    PixelPoint DbToPoint(double x, double y) const { return {Px(x), Py(y)}; }
    void PointToDb(int px, int py, double* x, double* y) const;

    // The values of the grid lines and labels: 0, then steps up to below the maximum and down to
    // above the minimum (0 comes once).
    static std::vector<double> GridValues();

    // The parts of a level meter bar from its top: the black bar from 20 dB down to floor, then
    // red above 17 dB, orange above 0 dB and green down to floor, each only where it has height.
    enum class MeterColour { Black, Red, Orange, Green };
    struct BarPart
    {
        int top;
        int bottom;
        MeterColour colour;
    };
    std::vector<BarPart> MeterBar(double dB, double floor) const;

private:
    PixelRect m_full;
    PixelRect m_plot;
};
