#pragma once
#include <QPoint>

class QPainter;

// The level icons of the routing editors, one list for all: the matrix shows a routed
// crosspoint's level with images 2 (0 dB) to 8 (below -14 dB), the line-select card a line in
// use with image 2. Each image is 15 x 15 pixels, drawn over what is there.
class CLevelIcons
{
public:
    static constexpr int kSize = 15;
    static constexpr int kFullLevel = 2;
    static constexpr int kLowestLevel = 8;

    static void Draw(QPainter& painter, QPoint topLeft, int image);
};
