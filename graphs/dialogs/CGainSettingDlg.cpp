/*
 * Gain Setting dialog: on opening, a caller's label replaces the default one and the buttons
 * follow the caption.
 */
#include "CGainSettingDlg.h"

#include <QLabel>

CGainSettingDlg::CGainSettingDlg(QWidget* parent) : CGraphValueDlg(parent, tr("Gain Setting"), tr("Gain (dB)"))
{
    SetTemplateIds(2447);
}

void CGainSettingDlg::PrepareTexts()
{
    CGraphValueDlg::PrepareTexts();
    if (!label.isEmpty())
        GetLabel()->setText(label);
    ButtonsAsOwnCaption();
}
