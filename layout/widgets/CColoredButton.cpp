/*
 * Has the style paint only the button's bevel, then paints the face colour, the centred caption
 * and the focus frame itself, so the colours set with SetColors take the place of the style's.
 */
#include "CColoredButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

CColoredButton::CColoredButton(QWidget* parent) : QPushButton(parent) {}

CColoredButton::CColoredButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

CColoredButton::~CColoredButton() = default;

void CColoredButton::SetColors(const QColor& face, const QColor& text)
{
    m_face = face;
    m_text = text;
    update();
}

void CColoredButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Without text and icon the bevel is drawn bare; the caption follows in its own colour.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const int edge = 2;
    // Left and top move in 3 pixels, right and bottom 4: a 100 by 30 button gets a face at (3, 3),
    // 93 by 23.
    QRect face = rect().adjusted(2 * edge - 1, 2 * edge - 1, -2 * edge, -2 * edge);
    // Black stands for no face colour: the button keeps its own face.
    if (m_face.isValid() && (m_face.rgb() & 0xFFFFFF) != 0)
        painter.fillRect(face, m_face);
    painter.setPen(m_text.isValid() ? m_text : QColor(Qt::black));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame goes round the face fill.
        focus.rect = face;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
