#pragma once
#include "CValueEntryDlg.h"

// "Fader Setting": the value dialog of the fader, group-trim and trim editors, one real number
// in dB.
class CFaderSettingDlg : public CValueEntryDlg
{
    Q_OBJECT

public:
    explicit CFaderSettingDlg(QWidget* parent = nullptr);

    // Empty texts keep "Fader Setting" and "Fader (dB)".
    void SetTexts(const QString& caption, const QString& label);
};
