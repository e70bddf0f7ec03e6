#pragma once
// The drawing code's integer rectangles (right and bottom edges excluded) as Qt's.
#include "WinGeometry.h"

#include <QPainter>
#include <QRect>
#include <QRegion>

#include <algorithm>

inline QRect ToQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

inline RECT ToRect(const QRect& r)
{
    return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

inline bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// The outline of a rectangle's own pixels for QPainter::drawRect and drawEllipse: Qt's outline
// runs one pixel further to the right and below than the rectangle's last pixels.
inline QRect ToOutlineRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
}

// A straight line of a one-pixel pen from (x1, y1) that stops one pixel before (x2, y2), as the
// diagrams' lines end; a line that goes nowhere draws nothing. A slanting line keeps the pixels
// of the whole line but its last one.
inline void DrawLineUpTo(QPainter& painter, int x1, int y1, int x2, int y2)
{
    if (x1 == x2 && y1 == y2)
        return;
    auto back = [](int from, int to) { return to > from ? to - 1 : (to < from ? to + 1 : to); };
    if (y1 == y2) {
        x2 = back(x1, x2);
    } else if (x1 == x2) {
        y2 = back(y1, y2);
    } else {
        const QRect around(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
        painter.save();
        painter.setClipRegion(QRegion(around) - QRegion(x2, y2, 1, 1), Qt::IntersectClip);
        painter.drawLine(x1, y1, x2, y2);
        painter.restore();
        return;
    }
    painter.drawLine(x1, y1, x2, y2);
}
