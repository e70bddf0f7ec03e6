/*
 * Paints the fader's faded background. Paint picks the two end colours: DerivedColour stands in
 * for colour B when m_useColourB is off, and m_reversed swaps the ends. It then lays bands over
 * m_rect, each coloured by Blend from its position. Drawing is clipped to m_rect, and the
 * painter's state is restored afterwards, so the caller's pen, brush and clip are kept.
 */
#include "CGradientPainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

QColor CGradientPainter::DerivedColour() const
{
    // Depth 127 leaves a channel about as it is, lower depths scale it toward black, and higher
    // ones move it toward white. With c = 200, depth 64 gives 200 * 64 / 127 = 100; with c = 100,
    // depth 192 gives 100 + 65 * 155 / 127 = 179.
    const int depth = std::clamp(m_depth, 0, 255);
    auto channel = [depth](int c) {
        if (depth >= 128)
            return std::min(255, c + (depth - 127) * (255 - c) / 127);
        return c * depth / 127;
    };
    return QColor(channel(m_colourA.red()), channel(m_colourA.green()), channel(m_colourA.blue()));
}

QColor CGradientPainter::Blend(const QColor& start, const QColor& end, double d)
{
    // Truncates rather than rounds: d = 0.5 between 0 and 255 gives 127.
    auto channel = [d](int a, int b) { return static_cast<int>(std::trunc((1.0 - d) * a + d * b)); };
    return QColor(channel(start.red(), end.red()), channel(start.green(), end.green()), channel(start.blue(), end.blue()));
}

void CGradientPainter::Paint(QPainter* painter) const
{
    if (!painter || m_rect.isEmpty())
        return;
    if (painter->device() && painter->device()->depth() <= 8) {
        // The outline on the area's own last column and row, as a stroked rectangle reaches
        // one pixel past the one it is given.
        painter->drawRect(m_rect.adjusted(0, 0, -1, -1));
        return;
    }
    const QColor second = m_useColourB ? m_colourB : DerivedColour();
    const QColor start = m_reversed ? second : m_colourA;
    const QColor end = m_reversed ? m_colourA : second;
    const int L = m_rect.left(), T = m_rect.top(), W = m_rect.width(), H = m_rect.height();

    painter->save();
    painter->setClipRect(m_rect, Qt::IntersectClip);
    switch (m_kind) {
    case Horizontal: {
        // The bottom 4/64 of the height is solid end colour, and above it bands of H / 64 rows (at
        // least one) step upward, each coloured by its top row; with H = 128 the strip is 8 rows
        // and the first band, rows 118-119, takes Blend at 118 / 128.
        const int step = std::max(1, H / 64);
        const int first = H * 4 / 64;
        painter->fillRect(QRect(L, T + H - first, W, first), end);
        for (int b = H - first; step < b;) {
            b -= step;
            painter->fillRect(QRect(L, T + b, W, step), Blend(start, end, static_cast<double>(b) / H));
        }
        break;
    }
    case Vertical: {
        const int step = std::max(1, W / 64);
        const int first = W * 4 / 64;
        painter->fillRect(QRect(L + W - first, T, first, H), end);
        for (int b = W - first; step < b;) {
            b -= step;
            painter->fillRect(QRect(L + b, T, step, H), Blend(start, end, static_cast<double>(b) / W));
        }
        break;
    }
    default: {
        // Band k takes Blend at 1 - (k + 1) / 32, so bands fade from near end colour beside the
        // corner triangle to pure start colour at k = 31; outer bands run past the rect and are
        // cut by the clip.
        const int sx = W * 2 / 32, sy = H * 2 / 32;
        const int bx = std::max(1, sx), by = std::max(1, sy);
        // The corner and every band are outlined as well as filled: the outlines close the seams
        // between them, so no pixel of the area is left as it was.
        painter->setPen(QPen(end, 0));
        painter->setBrush(end);
        painter->drawPolygon(QPolygon({QPoint(L, T), QPoint(L + bx, T), QPoint(L, T + by)}));
        for (int k = 0; k < 32; ++k) {
            const QColor colour = Blend(start, end, 1.0 - (k + 1) / 32.0);
            const int xo = std::max(1, k * 2 * W / 32) + sx;
            const int yo = std::max(1, k * 2 * H / 32) + sy;
            painter->setPen(QPen(colour, 0));
            painter->setBrush(colour);
            painter->drawPolygon(
                QPolygon({QPoint(L + xo, T), QPoint(L + xo + bx, T), QPoint(L, T + yo + by), QPoint(L, T + yo)}));
        }
        break;
    }
    }
    painter->restore();
}
