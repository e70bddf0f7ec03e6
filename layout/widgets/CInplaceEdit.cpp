#include "CInplaceEdit.h"
#include "RunAfterTheWait.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>

namespace {

constexpr int kThinBorder = 1;

} // namespace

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

void CInplaceEdit::SetThinBorder()
{
    // The style's frame and its margins take several pixels from each side; a line of text
    // in a box one line tall would show only its middle. The edit draws its own border.
    m_thinBorder = true;
    setFrame(false);
    setTextMargins(kThinBorder, kThinBorder, kThinBorder, kThinBorder);
    update();
}

// One row more than the line: a character that comes from another face than the edit's own (a
// Japanese one in a Latin font) is set up to a pixel higher on the line.
int CInplaceEdit::ThinBorderHeight(const QFont& font) { return QFontMetrics(font).height() + 2 * kThinBorder + 1; }

int CInplaceEdit::ThinBorderBaseline(const QFont& font)
{
    // The line edit centres a line of the font in the room inside the margins.
    const QFontMetrics metrics(font);
    const int room = ThinBorderHeight(font) - 2 * kThinBorder;
    return kThinBorder + (room - metrics.height() + 1) / 2 + metrics.ascent();
}

void CInplaceEdit::paintEvent(QPaintEvent* event)
{
    if (!m_thinBorder) {
        QLineEdit::paintEvent(event);
        return;
    }
    {
        QPainter background(this);
        background.fillRect(rect(), palette().color(QPalette::Base));
    }
    QLineEdit::paintEvent(event);
    QPainter border(this);
    border.setPen(palette().color(QPalette::Text));
    border.drawRect(rect().adjusted(0, 0, -1, -1));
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
    // Taken by the link's window while it waits, the text goes once the wait has ended; the edit
    // stays meanwhile, and goes on if the keyboard comes back to it.
    if (isVisible())
        RunAfterTheWait(this, [this] {
            if (isVisible() && !hasFocus())
                Finish();
        });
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
