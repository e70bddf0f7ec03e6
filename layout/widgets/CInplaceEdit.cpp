#include "CInplaceEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

CInplaceEdit::CInplaceEdit(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("InplaceEdit"));
    // An edit's own colours, whatever the view it lies over paints its background with.
    const QPalette standard = QApplication::palette(this);
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText})
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            colours.setColor(group, role, standard.color(group, role));
    setPalette(colours);
    hide();
}

bool CInplaceEdit::Create(const QRect& rect, QWidget* parent)
{
    if (!parent)
        return false;
    setParent(parent);
    setFrame(true);
    setGeometry(rect);
    hide();
    return true;
}

void CInplaceEdit::Start(const QRect& rect, const QString& text)
{
    setGeometry(rect);
    setText(text);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

bool CInplaceEdit::event(QEvent* event)
{
    // Every key belongs to the edit while it is open, Tab included (inside dialogs and forms).
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Finish();
        return;
    case Qt::Key_Escape:
        // Esc cancels: the listener hears nothing, so the name stays as it was; the owner
        // finds the edit empty.
        clear();
        Finish(true);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CInplaceEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Back from a menu the edit keeps its caret and selection; it never lost the keyboard.
    if (event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void CInplaceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A menu (the main window's, the edit's own) takes no keyboard from the edit: the edit
    // stays open under it, so that the menu's Cut, Copy and Paste work on the name.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    if (isVisible())
        Finish();
}

void CInplaceEdit::Finish(bool cancelled)
{
    if (m_finishing)
        return;
    m_finishing = true;
    QString edited = text();
    if (m_listener && !cancelled)
        m_listener->OnInplaceEditText(&edited);
    emit editDone(m_notifyMessage);
    clear();
    hide();
    m_finishing = false;
}
