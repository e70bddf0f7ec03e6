#include "CValueEntryDlg.h"

#include <QLocale>
#include <QRegularExpression>

CValueEntryDlg::CValueEntryDlg(QWidget* parent, const QString& caption, const QString& label, double value, Kind kind)
    : CValueDlg(parent, caption, label), m_kind(kind)
{
    SetValue(value);
}

bool CValueEntryDlg::Parse(const QString& text, double* value) const
{
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d{1,6}\\s*$"));
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?(\\d{1,6}(\\.\\d*)?|\\.\\d+)\\s*$"));
    if (!(m_kind == Kind::Whole ? whole : decimal).match(text).hasMatch())
        return false;
    *value = QLocale::c().toDouble(text.trimmed());
    return true;
}

QString CValueEntryDlg::RefusalText() const
{
    return m_kind == Kind::Whole ? tr("Please enter an integer.") : CValueDlg::RefusalText();
}
