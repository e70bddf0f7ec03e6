/*
 * Frequency Setting dialog, whose buttons follow its own caption unless the caller gave a title.
 */
#include "CFrequencySettingDlg.h"

CFrequencySettingDlg::CFrequencySettingDlg(QWidget* parent)
    : CGraphValueDlg(parent, tr("Frequency Setting"), tr("Frequency (Hz)"))
{
    SetTemplateIds(2446);
}

void CFrequencySettingDlg::PrepareTexts()
{
    CGraphValueDlg::PrepareTexts();
    ButtonsAsOwnCaption();
}
