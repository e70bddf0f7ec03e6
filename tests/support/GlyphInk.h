#pragma once
// Where dark text ink lies in a picture of a widget, row by row: enough to tell whether every
// row of a text's glyphs shows, or the top or bottom of them is cut.
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRect>

// The rows from the first to the last with dark ink.
struct Ink
{
    int top = -1;
    int bottom = -1;
    bool Any() const { return top >= 0; }
    int Rows() const { return Any() ? bottom - top + 1 : 0; }
    double Middle() const { return (top + bottom) / 2.0; }
};

inline Ink InkIn(const QImage& picture, const QRect& area)
{
    Ink ink;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(picture.pixel(x, y)) < 128) {
                if (!ink.Any())
                    ink.top = y;
                ink.bottom = y;
                break;
            }
        }
    }
    return ink;
}

// Replaces the edit's text with what a user types, Japanese through the input method.
inline void CommitTyped(QLineEdit& edit, const QString& text)
{
    edit.selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&edit, &commit);
}

// The ink of the edit's text as it shows: inside the border, left of the caret at its end.
inline Ink InkLeftOfCaret(QLineEdit& edit)
{
    const QImage picture = edit.grab().toImage();
    const QRect inside = edit.rect().adjusted(1, 1, -1, -1);
    const int caret = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    return InkIn(picture, QRect(inside.left(), inside.top(), caret - 1 - inside.left(), inside.height()));
}
