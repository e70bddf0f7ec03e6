#pragma once
// "Frequency Setting": a band's frequency, or a bound of a graph's frequency range, in Hz. Its
// caption reads the same in both languages, and so does the rest of it.
#include "CGraphValueDlg.h"

class CFrequencySettingDlg : public CGraphValueDlg {
    Q_OBJECT
public:
    explicit CFrequencySettingDlg(QWidget* parent = nullptr);

protected:
    void PrepareTexts() override;
};
