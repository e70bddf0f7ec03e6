/*
 * Draws the 15 by 15 pixel filter-type icons. The ones digit picks the glyph, and the tens digit
 * picks the colours: 1 for off and 2 for selected, while any other value is drawn normal.
 */
#include "EQIcons.h"

#include <QPainter>
#include <QPainterPath>

void DrawEQIcon(QPainter* painter, int icon, int x, int y)
{
    const int kind = icon % 10;
    // For icon 19, the glyph is 9, a diagonal, in the grey off colours.
    const bool off = icon / 10 == 1;
    const bool selected = icon / 10 == 2;
    painter->save();
    // With antialiasing off, the one-pixel lines stay on whole pixels.
    painter->setRenderHint(QPainter::Antialiasing, false);
    // A rectangle of width 14 drawn with a one-pixel pen covers x to x+14, which is exactly 15
    // pixels.
    const QRect box(x, y, kEQIconWidth - 1, kEQIconHeight - 1);
    painter->setPen(QPen(selected ? QColor(255, 255, 255) : QColor(0, 0, 0), 1));
    painter->setBrush(selected ? QColor(0, 0, 128) : off ? QColor(160, 160, 160) : QColor(255, 255, 224));
    painter->drawRect(box);
    painter->setPen(QPen(selected ? QColor(255, 255, 0) : off ? QColor(96, 96, 96) : QColor(0, 0, 160), 1));
    painter->setBrush(Qt::NoBrush);
    // The glyphs span x+2 to x+12 across and three rows down: top, middle and bottom.
    const int l = x + 2, r = x + 12, t = y + 3, m = y + 7, b = y + 11;
    QPainterPath path;
    switch (kind) {
    case 1: path.moveTo(l, m); path.lineTo(x + 5, m); path.lineTo(x + 7, t); path.lineTo(x + 9, m); path.lineTo(r, m); break;
    case 2: path.moveTo(l, m); path.lineTo(x + 8, m); path.lineTo(r, b); break;
    case 3: path.moveTo(l, b); path.lineTo(x + 6, m); path.lineTo(r, m); break;
    case 4: path.moveTo(l, t); path.lineTo(x + 5, t); path.lineTo(x + 9, m); path.lineTo(r, m); break;
    case 5: path.moveTo(l, m); path.lineTo(x + 5, m); path.lineTo(x + 9, t); path.lineTo(r, t); break;
    case 6: path.moveTo(l, m); path.lineTo(r, m); path.moveTo(x + 7, t); path.lineTo(x + 7, b); break;
    case 7: path.moveTo(l, t); path.lineTo(x + 6, t); path.lineTo(x + 7, b); path.lineTo(x + 8, t); path.lineTo(r, t); break;
    case 8: path.moveTo(l, m); path.lineTo(x + 8, m); path.lineTo(r, t); break;
    case 9: path.moveTo(l, b); path.lineTo(r, t); break;
    // Glyph 0, and any glyph without its own case, is a flat line through the middle.
    default: path.moveTo(l, m); path.lineTo(r, m); break;
    }
    painter->drawPath(path);
    painter->restore();
}
