#include "CViewScrollBar.h"

#include <QAbstractScrollArea>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cstdlib>

CViewScrollBar::CViewScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void CViewScrollBar::Install(QAbstractScrollArea* view)
{
    view->setHorizontalScrollBar(new CViewScrollBar(Qt::Horizontal));
    view->setVerticalScrollBar(new CViewScrollBar(Qt::Vertical));
}

void CViewScrollBar::initStyleOption(QStyleOptionSlider* option) const
{
    QScrollBar::initStyleOption(option);
    const int low = option->minimum;
    const int high = option->maximum;
    const int position = option->sliderPosition;
    if (high <= low)
        return;
    // How far the handle can travel, in pixels, as the style lays the bar out.
    const QRect groove = style()->subControlRect(QStyle::CC_ScrollBar, option, QStyle::SC_ScrollBarGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, option, QStyle::SC_ScrollBarSlider, this);
    const int span = orientation() == Qt::Horizontal ? groove.width() - handle.width() : groove.height() - handle.height();
    if (span < 2)
        return;
    const auto pixel = [&](int value) { return QStyle::sliderPositionFromValue(low, high, value, span, option->upsideDown); };
    // The first value past an end whose handle leaves that end's pixel.
    const auto firstOff = [&](int end, int step) {
        int inside = end;                        // on the end's pixel
        int outside = end + step * (high - low); // the other end, off it
        while (std::abs(outside - inside) > 1) {
            const int middle = inside + (outside - inside) / 2;
            (pixel(middle) == pixel(end) ? inside : outside) = middle;
        }
        return outside;
    };
    if (position > low && pixel(position) == pixel(low))
        option->sliderPosition = firstOff(low, 1);
    else if (position < high && pixel(position) == pixel(high))
        option->sliderPosition = firstOff(high, -1);
}
