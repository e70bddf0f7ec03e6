#pragma once
#include "CGraphValueDlg.h"

// Entry of one value where an editor otherwise works with the mouse: a whole number in dB, or
// a decimal number that the caller truncates. A text is taken as the unit's own tools take it
// (blanks around the number; a decimal may have an exponent; a zero must begin with the digit
// 0, so "-0" and ".0" are refused); anything else is refused in a message box, and the edit
// keeps the text, selected, for a correction. The caller opens it and reads GetValue on
// acceptance.
class CValueEntryDlg : public CGraphValueDlg
{
    Q_OBJECT

public:
    enum class Kind { Whole, Decimal };

    CValueEntryDlg(QWidget* parent, const QString& caption, const QString& label, double value, Kind kind = Kind::Whole);

    // The value the dialog opens with.
    void SetEntry(double entry);
    // A value cut toward zero to a whole number; beyond +-INT_MAX it stops there.
    static int Truncated(double value);

    // A whole number as typed: optional blanks, an optional sign and decimal digits, optional
    // blanks; beyond +-INT_MAX it stops there.
    static bool ParseWhole(const QString& text, double* value);

protected:
    bool Parse(const QString& text, double* value) const override;
    QString RefusalText() const override;

private:
    Kind m_kind;
};
