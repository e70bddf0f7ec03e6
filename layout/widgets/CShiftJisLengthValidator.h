#pragma once
#include <QValidator>

// Limits an edit to what a fixed-size record of Shift-JIS bytes holds: the unit and the files
// keep names and texts in byte records, so a Japanese character counts two. As an edit's own
// length limit does, it keeps of a typed, pasted or composed piece only what still fits, never
// half a character; what was there before stays.
class CShiftJisLengthValidator : public QValidator
{
public:
    CShiftJisLengthValidator(int maxBytes, QObject* parent);

    State validate(QString& input, int& position) const override;
    int MaxBytes() const { return m_maxBytes; }

private:
    bool Fits(const QString& text) const;

    int m_maxBytes;
};
