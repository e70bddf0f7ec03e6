#pragma once
#include "WinTypes.h"

#include <QColor>
#include <QRect>

class QPainter;

// Fills a rectangle with bands that fade from one colour to another: from the bottom up
// (kind 0), from the right leftwards (kind 1) or diagonally from the top-left corner (kind 2).
// The fader control paints its background with it.
class CGradientPainter
{
public:
    enum Kind { Horizontal = 0, Vertical = 1, Diagonal = 2 };

    virtual ~CGradientPainter() = default;

    // On a device of 8 bits per pixel or fewer only a plain rectangle is drawn with the
    // painter's pen and brush.
    void Paint(QPainter* painter) const;

    // Colour A with the depth (0-255) applied: below 128 darker, from 128 lighter.
    QColor DerivedColour() const;
    // The colour at fraction d (0-1) from start to end.
    static QColor Blend(const QColor& start, const QColor& end, double d);

    int m_kind = Diagonal;
    BOOL m_reversed = TRUE;
    QRect m_rect;
    QColor m_colourA = QColor(0, 0, 0);
    QColor m_colourB = QColor(0x80, 0x80, 0x80);
    BOOL m_useColourB = TRUE;
    int m_depth = 64;
};
