/*
 * Gain entry dialog in dB; a non-empty label replaces the base prompt text.
 */
#include "CGainSettingDlg.h"

#include <QLabel>

CGainSettingDlg::CGainSettingDlg(QWidget* parent) : CValueEntryDlg(parent, tr("Gain Setting"), tr("Gain (dB)")) {}

void CGainSettingDlg::PrepareTexts()
{
    CValueEntryDlg::PrepareTexts();
    if (!label.isEmpty()) m_label->setText(label);
}
