#pragma once
#include <QValidator>

class QLineEdit;
class QPlainTextEdit;

// An edit limit counted as the unit and the files store the text: in Shift-JIS bytes. A name
// record of 20 bytes takes 20 ASCII letters or 10 Japanese characters, so what the user types
// is what gets written. What is typed or pasted past the limit is cut where it went in.
class CShiftJisLimit : public QValidator
{
    Q_OBJECT

public:
    CShiftJisLimit(int maxBytes, QObject* parent);

    int MaxBytes() const { return m_maxBytes; }
    State validate(QString& input, int& pos) const override;

    // Limits a one-line or a multi-line edit to maxBytes.
    static void Apply(QLineEdit* edit, int maxBytes);
    static void Apply(QPlainTextEdit* edit, int maxBytes);

    // The part of text that does not fit into maxBytes: what lies just before the cursor (what
    // went in last), or the end of the text when what follows the cursor alone is too long.
    // Empty (length 0) when the text fits.
    struct Excess
    {
        int start = 0;
        int length = 0;
    };
    static Excess FindExcess(const QString& text, int cursor, int maxBytes);

private:
    int m_maxBytes;
};
