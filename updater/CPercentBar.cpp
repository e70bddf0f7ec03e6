/*
 * Keeps a position clamped to a range and paints it as a bar filled from the left with a centred
 * percentage. Each setter repaints at once. The text is drawn twice, each time clipped to one part
 * with the colours swapped.
 */
#include "CPercentBar.h"

#include <QPainter>

CPercentBar::CPercentBar(QWidget* parent)
    : QWidget(parent)
{
}

void CPercentBar::SetRange(unsigned int maximum)
{
    m_range = maximum;
    // Shrinking the range pulls the position down with it, so the position never exceeds the
    // range.
    m_position = std::min(m_position, m_range);
    repaint();
}

void CPercentBar::SetPos(unsigned int position)
{
    m_position = std::min(position, m_range);
    repaint();
}

QString CPercentBar::Text() const
{
    // The 64-bit product cannot overflow: 4,000,000,000 of 4,000,000,000 gives 400,000,000,000,
    // then 100. Division truncates, so 199 of 200 shows 99%.
    const unsigned long long percent = m_range == 0 ? 0 : 100ULL * m_position / m_range;
    return QStringLiteral("%1%").arg(percent);
}

QSize CPercentBar::sizeHint() const
{
    return QSize(200, fontMetrics().height() + 6);
}

QSize CPercentBar::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void CPercentBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect all = rect();
    const int doneWidth = m_range == 0 ? 0 : static_cast<int>(static_cast<unsigned long long>(all.width()) * m_position / m_range);
    const QRect done(all.left(), all.top(), doneWidth, all.height());
    const QRect rest(all.left() + doneWidth, all.top(), all.width() - doneWidth, all.height());
    const QColor ink = palette().color(QPalette::WindowText);
    // The window colour: the ground of a text field, not of the dialog.
    const QColor paper = palette().color(QPalette::Base);
    const QString text = Text();

    for (const auto& [area, background, foreground] : {std::tuple{done, ink, paper}, std::tuple{rest, paper, ink}}) {
        // At 0% the done part has no width and is skipped.
        if (area.isEmpty())
            continue;
        painter.setClipRect(area);
        painter.fillRect(area, background);
        painter.setPen(foreground);
        // The text is laid out over the whole bar each time, so a letter cut by the edge shows
        // both colours.
        painter.drawText(all, Qt::AlignCenter, text);
    }
}
