#include "CFrequencySettingDlg.h"

CFrequencySettingDlg::CFrequencySettingDlg(QWidget* parent)
    : CGraphValueDlg(parent, tr("Frequency Setting"), tr("Frequency (Hz)"))
{
}

void CFrequencySettingDlg::PrepareTexts()
{
    CGraphValueDlg::PrepareTexts();
    ButtonsAsOwnCaption();
}
