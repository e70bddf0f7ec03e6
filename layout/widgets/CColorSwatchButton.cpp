#include "CColorSwatchButton.h"

#include <QIcon>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>

CColorSwatchButton::CColorSwatchButton(QWidget* parent) : QPushButton(parent) {}

CColorSwatchButton::~CColorSwatchButton() = default;

QSize CColorSwatchButton::sizeHint() const
{
    // A push button asks for room for its icon; the sample is drawn to the button's size, so a
    // button that asked for it would grow or shrink by it on every pass of its layout, and the
    // controls beside it would creep.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.icon = QIcon();
    option.iconSize = QSize();
    const QSize contents = fontMetrics().size(Qt::TextShowMnemonic, QStringLiteral("XXXX"));
    option.rect.setSize(contents);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this);
}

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
