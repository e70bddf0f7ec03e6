#pragma once
// Plain rectangle and pixel types for the graph mapping, so the maths needs no toolkit.
// A rectangle spans left..right and top..bottom as a window rectangle does (right and bottom
// are the far edges).

struct PlotRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const PlotRect&) const = default;
};

struct PlotPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PlotPoint&) const = default;
};
