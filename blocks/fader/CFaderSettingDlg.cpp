/*
 * Sets up the dB value dialog with its default title and label, and lets callers replace both
 * together.
 */
#include "CFaderSettingDlg.h"

#include <QLabel>

CFaderSettingDlg::CFaderSettingDlg(QWidget* parent)
    : CValueEntryDlg(parent, tr("Fader Setting"), tr("Fader (dB)"), 0.0, Kind::Decimal)
{
    SetTemplateIds(2457);
}

void CFaderSettingDlg::SetTexts(const QString& caption, const QString& label)
{
    if (label.isEmpty())
        return;
    setWindowTitle(caption);
    GetLabel()->setText(label);
}
