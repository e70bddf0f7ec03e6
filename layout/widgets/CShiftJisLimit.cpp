/*
 * Keeps a one-line or multi-line edit within a Shift-JIS byte count by cutting what does not fit.
 * FindExcess finds the span to cut from the text and the cursor; validate removes it from a line
 * edit's input, while the multi-line Apply removes it through a text cursor after each change.
 */
#include "CShiftJisLimit.h"

#include "CShiftJisText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

CShiftJisLimit::CShiftJisLimit(int maxBytes, QObject* parent) : QValidator(parent), m_maxBytes(maxBytes) {}

CShiftJisLimit::Excess CShiftJisLimit::FindExcess(const QString& text, int cursor, int maxBytes)
{
    // A negative limit counts as zero.
    const auto limit = static_cast<size_t>(std::max(0, maxBytes));
    if (CShiftJisText::ByteLength(text) <= limit)
        return {};
    cursor = std::clamp(cursor, 0, static_cast<int>(text.size()));
    const size_t after = CShiftJisText::ByteLength(text.mid(cursor));
    // The text after the cursor is over the limit by itself, so the cut runs to the end of the
    // text instead of ending at the cursor.
    if (after > limit) {
        const auto keep = static_cast<int>(CShiftJisText::FittingLength(text, limit));
        return {keep, static_cast<int>(text.size()) - keep};
    }
    // What follows the cursor stays whole; only the bytes it leaves over are offered to the text
    // before it.
    const auto keep = static_cast<int>(CShiftJisText::FittingLength(text.left(cursor), limit - after));
    return {keep, cursor - keep};
}

QValidator::State CShiftJisLimit::validate(QString& input, int& pos) const
{
    const Excess excess = FindExcess(input, pos, m_maxBytes);
    if (excess.length > 0) {
        input.remove(excess.start, excess.length);
        // A cursor inside or past the cut moves back by the cut's length, but never before where
        // the cut began.
        if (pos > excess.start)
            pos = std::max(excess.start, pos - excess.length);
    }
    return Acceptable;
}

void CShiftJisLimit::Apply(QLineEdit* edit, int maxBytes)
{
    // Every character takes a byte at least, so the count of characters never limits first.
    edit->setMaxLength(maxBytes);
    edit->setValidator(new CShiftJisLimit(maxBytes, edit));
}

void CShiftJisLimit::Apply(QPlainTextEdit* edit, int maxBytes)
{
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maxBytes] {
        QTextCursor cursor = edit->textCursor();
        const Excess excess = FindExcess(edit->toPlainText(), cursor.position(), maxBytes);
        if (excess.length == 0)
            return;
        // Taken out as an edit of its own, so the text keeps its undo steps and the cursor its
        // place after what was typed.
        cursor.setPosition(excess.start);
        cursor.setPosition(excess.start + excess.length, QTextCursor::KeepAnchor);
        // This removal raises textChanged again, and that pass finds nothing to cut.
        cursor.removeSelectedText();
        edit->setTextCursor(cursor);
    });
}
