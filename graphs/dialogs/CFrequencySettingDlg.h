#pragma once
// "Frequency Setting": a band's frequency, or a bound of a graph's frequency range, in Hz.
#include "CGraphValueDlg.h"

class CFrequencySettingDlg : public CGraphValueDlg {
    Q_OBJECT
public:
    explicit CFrequencySettingDlg(QWidget* parent = nullptr);
};
