#pragma once
// The drawing code's integer rectangles (right and bottom edges excluded) as Qt's.
#include "WinGeometry.h"

#include <QRect>

inline QRect ToQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

inline bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}
