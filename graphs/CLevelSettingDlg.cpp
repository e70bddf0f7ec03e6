/*
 * A value dialog titled "Level Setting" with a "Level (dB)" label; a non-empty caption or label
 * replaces these texts when it opens.
 */
#include "CLevelSettingDlg.h"

#include <QLabel>

CLevelSettingDlg::CLevelSettingDlg(QWidget* parent) : CValueEntryDlg(parent, tr("Level Setting"), tr("Level (dB)")) {}

void CLevelSettingDlg::PrepareTexts()
{
    // The base applies title first, so a non-empty caption wins over it.
    CValueEntryDlg::PrepareTexts();
    if (!caption.isEmpty())
        setWindowTitle(caption);
    if (!label.isEmpty())
        m_label->setText(label);
}
