#pragma once
#include <QProxyStyle>

#include <algorithm>

class QTabBar;

// The style of a bar's row of tabs where they scroll. A tab brought into the row from beyond
// one of its edges stops short of that edge by a margin of 20 pixels (half the tab area's width
// where that is less), so that part of the neighbouring tab shows; the first tab and the last
// come right to their edge, having no neighbour there. The row scrolls as it always does; only
// the strip it keeps clear at each edge is this style's.
class CTabRowStyle : public QProxyStyle
{
    Q_OBJECT

public:
    static constexpr int kMargin = 20;

    // Gives the row this style; the row owns it.
    static void Apply(QTabBar* row);
    // The margin in a tab area of the width given.
    static int Margin(int areaWidth) { return std::max(0, std::min(kMargin, areaWidth / 2)); }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    CTabRowStyle();
};
