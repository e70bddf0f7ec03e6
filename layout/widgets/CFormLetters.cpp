#include "CFormLetters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

#include <utility>

CFormLetters::CFormLetters(QWidget* form) : QObject(form)
{
    form->installEventFilter(this);
}

void CFormLetters::Give(QAbstractButton* button, QWidget* form)
{
    auto* letters = form->findChild<CFormLetters*>(QString(), Qt::FindDirectChildrenOnly);
    if (letters == nullptr)
        letters = new CFormLetters(form);
    letters->m_buttons.emplace_back(button);
    // The button's own letter would hold for the whole window.
    button->setShortcut(QKeySequence());
}

void CFormLetters::SetText(QAbstractButton* button, const QString& text)
{
    button->setText(text);
    button->setShortcut(QKeySequence());
}

bool CFormLetters::eventFilter(QObject* watched, QEvent* event)
{
    if (m_taken && event->type() == QEvent::KeyPress)
        return PressTakenKey(static_cast<const QKeyEvent&>(*event));
    if (!m_taken && watched == parent() && event->type() == QEvent::ShortcutOverride)
        TakeKey(static_cast<QKeyEvent&>(*event));
    return false;
}

void CFormLetters::TakeKey(QKeyEvent& key)
{
    m_taken = ButtonFor(key);
    if (!m_taken)
        return;
    // Overridden, the key comes as a key press instead of the window's shortcut of that letter
    // (a menu's); the press is caught before the control with the keyboard sees it.
    key.accept();
    qApp->installEventFilter(this);
}

bool CFormLetters::PressTakenKey(const QKeyEvent& key)
{
    qApp->removeEventFilter(this);
    const QPointer<QAbstractButton> button = std::exchange(m_taken, nullptr);
    if (!button || ButtonFor(key) != button)
        return false;
    button->click();
    return true;
}

QAbstractButton* CFormLetters::ButtonFor(const QKeyEvent& key) const
{
    const QKeySequence typed(key.keyCombination());
    for (const QPointer<QAbstractButton>& button : m_buttons)
        if (button && button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == typed)
            return button;
    return nullptr;
}
