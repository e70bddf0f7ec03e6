/*
 * Presses the button by a letter shortcut of its form that holds only while the keyboard is in the
 * form, and only when the button is enabled and shown.
 */
#include "CFormButton.h"

#include <QShortcut>

CFormButton::CFormButton(const QString& text, QWidget* form)
    : QPushButton(form), m_letter(new QShortcut(form))
{
    m_letter->setContext(Qt::WidgetWithChildrenShortcut);
    connect(m_letter, &QShortcut::activated, this, [this] {
        if (isEnabled() && isVisible())
            click();
    });
    SetText(text);
}

CFormButton::~CFormButton() = default;

void CFormButton::SetText(const QString& text)
{
    setText(text);
    // The button's own letter would hold for the whole window.
    setShortcut(QKeySequence());
    // The letter is the one marked with & in the text, so a new text moves it.
    m_letter->setKey(QKeySequence::mnemonic(text));
}
