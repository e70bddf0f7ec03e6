#include "CColorSwatchButton.h"

#include <QIcon>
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
    setIconSize(size);
    // The sample shows the colour in every state of the button, greyed never.
    QIcon icon;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
        icon.addPixmap(m_swatch, mode);
    setIcon(icon);
}

void CColorSwatchButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    BuildSwatch();
}
