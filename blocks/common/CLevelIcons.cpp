#include "CLevelIcons.h"

#include <QPainter>

#include <algorithm>

void CLevelIcons::Draw(QPainter& painter, QPoint topLeft, int image)
{
    // A green lamp with a white bar that shortens as the level falls.
    const int length = std::max(2, kSize - (image - kFullLevel) * 2);
    const int left = topLeft.x();
    const int top = topLeft.y();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 90, 0), 1));
    painter.setBrush(QColor(40, 170, 60));
    painter.drawEllipse(QRectF(left + 1, top + 1, 12, 12));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(left + 7, top + 13 - length * 11 / 15, left + 7, top + 12);
    painter.restore();
}
