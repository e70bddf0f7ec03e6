#pragma once
// "Frequency Setting": a band's frequency, or a bound of a graph's frequency range, in Hz.
#include "CValueEntryDlg.h"

class CFrequencySettingDlg : public CValueEntryDlg {
    Q_OBJECT
public:
    explicit CFrequencySettingDlg(QWidget* parent = nullptr);
};
