#include "CFaderSettingDlg.h"

#include <QLabel>
#include <QLocale>

#include <cmath>

CFaderSettingDlg::CFaderSettingDlg(QWidget* parent) : CValueDlg(parent, tr("Fader Setting"), tr("Fader (dB)")) {}

void CFaderSettingDlg::SetTexts(const QString& caption, const QString& label)
{
    if (label.isEmpty())
        return;
    setWindowTitle(caption);
    GetLabel()->setText(label);
}

bool CFaderSettingDlg::Parse(const QString& text, double* value) const
{
    if (ParseValue(text, value))
        return true;
    bool ok = false;
    const double local = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(local))
        return false;
    *value = local;
    return true;
}

QString CFaderSettingDlg::Format(double value) const
{
    return QString::number(value, 'f', 1);
}
