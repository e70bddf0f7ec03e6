#pragma once
#include "CValueDlg.h"

// The value dialog of the fader, group-trim, trim and matrix editors: one number in dB, shown
// with one decimal; the user's own decimal comma is taken too.
class CFaderSettingDlg : public CValueDlg
{
    Q_OBJECT

public:
    explicit CFaderSettingDlg(QWidget* parent = nullptr);

    // Empty texts keep "Fader Setting" and "Fader (dB)".
    void SetTexts(const QString& caption, const QString& label);

protected:
    bool Parse(const QString& text, double* value) const override;
    QString Format(double value) const override;
};
