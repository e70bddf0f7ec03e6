#pragma once
#include "CValueDlg.h"

// Entry of one value where an editor otherwise works with the mouse: a whole number in dB, or
// a decimal number that the caller truncates; plain digits only, the same on every locale (no
// words, no hexadecimal, no infinity). The caller opens it and reads GetValue on acceptance.
class CValueEntryDlg : public CValueDlg
{
    Q_OBJECT

public:
    enum class Kind { Whole, Decimal };

    CValueEntryDlg(QWidget* parent, const QString& caption, const QString& label, double value, Kind kind = Kind::Whole);

protected:
    bool Parse(const QString& text, double* value) const override;
    QString RefusalText() const override;

private:
    Kind m_kind;
};
