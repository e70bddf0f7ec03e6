#pragma once
// Points and rectangles in the integer pixel coordinates of the drawing code. A rectangle
// holds its left and top edges and excludes its right and bottom edges.
#include <cstdint>

struct POINT
{
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct RECT
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

inline bool PtInRect(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}
