#pragma once
// What the level monitor's panel shows, read from its picture: which lamps are lit, and the box
// of the cooling fan's picture.
#include "CLevelWnd.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <string>
#include <vector>

// Where each lamp of a panel stands: the "Comp" and "Gate" lamps under the meters, the NOM and
// the ducker lamps of groups A-D.
inline std::vector<QPoint> LampPlaces()
{
    std::vector<QPoint> lamps;
    for (int i = 0; i < 12; ++i) {
        const QRect meter = CLevelWnd::GetMeterRect(0, i);
        lamps.push_back({meter.left() + 1, meter.bottom() + 1 + 2});
        lamps.push_back({meter.left() + 1, meter.bottom() + 1 + 12});
    }
    for (int j = 0; j < 8; ++j)
        lamps.push_back({CLevelWnd::GetMeterRect(1, j).left() + 1, CLevelWnd::GetMeterRect(1, j).bottom() + 1 + 2});
    for (const int row : {352, 367, 382, 397}) {
        for (int i = 0; i < 12; ++i)
            lamps.push_back({15 + 8 * i, row});
        for (int k = 0; k < 8; ++k)
            lamps.push_back({120 + 8 * k, row});
    }
    return lamps;
}

// The lamps of the panel at corner that are not silver, as "x,y".
inline std::vector<std::string> LitLamps(const QImage& picture, const QPoint& corner)
{
    std::vector<std::string> lit;
    for (const QPoint& lamp : LampPlaces())
        if (picture.pixelColor(corner + lamp + QPoint(3, 3)) != QColor(192, 192, 192))
            lit.push_back(std::to_string(lamp.x()) + "," + std::to_string(lamp.y()));
    return lit;
}

// The cooling fan's picture, RUNNING or WARNING, of the panel at corner.
inline QRect FanBox(const QPoint& corner)
{
    return QRect(40, 436, 100, 50).translated(corner);
}
