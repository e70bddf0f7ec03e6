#pragma once
// The logarithmic frequency grid of every response curve: 242 rows, 80 per decade. The
// trigonometric columns are computed once per process so that a filter change costs only
// arithmetic.

class ResponseGrid {
public:
    static constexpr int kRows = 242;

    static const ResponseGrid& Get();

    // The row nearest to hz: the integer part of 80 log10(hz / 20) + 0.5 (may lie off the grid).
    static int RowOf(double hz);
    static bool IsRow(int row) { return row >= 0 && row < kRows; }

    // x coordinate of a row for drawing and interpolation: 10^(1.3 + i/80) Hz.
    double frequency[kRows];
    // Angles per sample evaluated at 20 x 10^(i/80) Hz.
    double cosW[kRows];
    double cos2W[kRows];
    double sinW[kRows];
    double sin2W[kRows];
    // The same angle computed as 2 pi 20 x 1000^(i/240) / 48000, used for delays.
    double delayOmega[kRows];

private:
    ResponseGrid();
};
