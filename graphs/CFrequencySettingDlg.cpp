/*
 * Frequency entry dialog: a value entry titled "Frequency Setting", asking for hertz.
 */
#include "CFrequencySettingDlg.h"

CFrequencySettingDlg::CFrequencySettingDlg(QWidget* parent)
    : CValueEntryDlg(parent, tr("Frequency Setting"), tr("Frequency (Hz)"))
{
}
