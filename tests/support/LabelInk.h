#pragma once
// Where a graph's labels print, read from a picture of the graph: the runs of label ink along a
// strip beside or under the plot. Where no two labels meet, each run holds one label's ink.
#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <utility>
#include <vector>

namespace LabelInk {

// The runs [first, last] along the strip (down it for Qt::Vertical, across for Qt::Horizontal)
// of light ink on the graph's dark background; ink closer than join pixels to a run belongs to
// it (the letters of a label).
inline std::vector<std::pair<int, int>> Runs(const QImage& image, const QRect& strip, Qt::Orientation along, int join = 1)
{
    const auto inked = [&](int at) {
        const int length = along == Qt::Vertical ? strip.width() : strip.height();
        for (int across = 0; across < length; ++across) {
            const QPoint p = along == Qt::Vertical ? QPoint(strip.left() + across, at) : QPoint(at, strip.top() + across);
            if (!image.rect().contains(p))
                continue;
            const QColor c = image.pixelColor(p);
            if (std::min({c.red(), c.green(), c.blue()}) > 140)
                return true;
        }
        return false;
    };
    std::vector<std::pair<int, int>> runs;
    const int first = along == Qt::Vertical ? strip.top() : strip.left();
    const int last = along == Qt::Vertical ? strip.bottom() : strip.right();
    for (int at = first; at <= last; ++at) {
        if (!inked(at))
            continue;
        if (!runs.empty() && runs.back().second >= at - join)
            runs.back().second = at;
        else
            runs.emplace_back(at, at);
    }
    return runs;
}

} // namespace LabelInk
