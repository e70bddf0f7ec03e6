#include "CColorSwatchButton.h"

#include <QPainter>
#include <QResizeEvent>

CColorSwatchButton::CColorSwatchButton(QWidget* parent) : QPushButton(parent) {}

CColorSwatchButton::~CColorSwatchButton() = default;

void CColorSwatchButton::SetColor(const QColor& colour)
{
    m_colour = colour;
    BuildSwatch();
    update();
}

void CColorSwatchButton::BuildSwatch()
{
    if (!m_colour.isValid())
        return;
    const QSize size = (this->size() - QSize(2 * kMargin, 2 * kMargin)).expandedTo(QSize(1, 1));
    m_swatch = QPixmap(size);
    m_swatch.fill(m_colour);
    QPainter frame(&m_swatch);
    frame.setPen(palette().color(QPalette::Shadow));
    frame.drawRect(m_swatch.rect().adjusted(0, 0, -1, -1));
    frame.end();
    setIconSize(size);
    setIcon(QIcon(m_swatch));
}

void CColorSwatchButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    BuildSwatch();
}
