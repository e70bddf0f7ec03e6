/*
 * Keeps a position inside 0..range and repaints on every change; the bar is painted as two clipped
 * parts so the centred percentage shows in opposite colours over each.
 */
#include "CPercentBar.h"

#include <QPainter>

#include <algorithm>

CPercentBar::CPercentBar(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(18);
}

void CPercentBar::SetRange(int range)
{
    m_range = std::max(range, 0);
    // Shrinking the range pulls the position in with it: position 80 becomes 50 under a range of
    // 50.
    m_position = std::clamp(m_position, 0, m_range);
    update();
}

void CPercentBar::SetPos(int position)
{
    m_position = std::clamp(position, 0, m_range);
    update();
}

QString CPercentBar::Text() const
{
    const int range = m_range > 0 ? m_range : 1;
    const int position = m_range > 0 ? m_position : 0;
    // Integer division rounds down, so position 1 of range 3 shows 33%.
    return QStringLiteral("%1%").arg(position * 100 / range);
}

void CPercentBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect all = rect();
    const int range = m_range > 0 ? m_range : 1;
    // Position 25 of 100 on a 200-pixel bar gives a done part 50 pixels wide.
    const int doneWidth = (m_range > 0 ? m_position : 0) * all.width() / range;
    const QRect done(all.left(), all.top(), doneWidth, all.height());
    const QRect rest(all.left() + doneWidth, all.top(), all.width() - doneWidth, all.height());
    const QColor text = palette().color(QPalette::WindowText);
    const QColor back = palette().color(QPalette::Base);
    const QString label = Text();
    auto paintPart = [&](const QRect& part, const QColor& fill, const QColor& ink) {
        painter.save();
        painter.setClipRect(part);
        painter.fillRect(part, fill);
        painter.setPen(ink);
        // Each part draws the whole label and its clip keeps only the piece inside that part.
        painter.drawText(all, Qt::AlignCenter, label);
        painter.restore();
    };
    paintPart(done, text, back);
    paintPart(rest, back, text);
}
