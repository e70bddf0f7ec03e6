#include "CFaderSettingDlg.h"

#include <QLabel>

CFaderSettingDlg::CFaderSettingDlg(QWidget* parent) : CValueDlg(parent, tr("Fader Setting"), tr("Fader (dB)")) {}

void CFaderSettingDlg::SetTexts(const QString& caption, const QString& label)
{
    if (label.isEmpty())
        return;
    setWindowTitle(caption);
    GetLabel()->setText(label);
}
