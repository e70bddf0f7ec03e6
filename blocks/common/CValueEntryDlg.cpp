#include "CValueEntryDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

CValueEntryDlg::CValueEntryDlg(QWidget* parent, const QString& caption, const QString& label, double value, Kind kind)
    : QDialog(parent), m_edit(new QLineEdit(QLocale::c().toString(value, 'g', 15))), m_error(new QLabel), m_value(value),
      m_kind(kind)
{
    setWindowTitle(caption);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(label), 0, 0);
    grid->addWidget(m_edit, 0, 1);
    m_error->setVisible(false);
    grid->addWidget(m_error, 1, 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 2, 0, 1, 2);
    m_edit->selectAll();
}

QString CValueEntryDlg::ErrorText() const
{
    return m_error->isVisible() ? m_error->text() : QString();
}

void CValueEntryDlg::accept()
{
    // Plain numbers only, the same on every locale: no words, no hexadecimal, no infinity.
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d{1,6}\\s*$"));
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?(\\d{1,6}(\\.\\d*)?|\\.\\d+)\\s*$"));
    const QString text = m_edit->text();
    const bool ok = (m_kind == Kind::Whole ? whole : decimal).match(text).hasMatch();
    if (!ok) {
        m_error->setText(m_kind == Kind::Whole ? tr("Please enter an integer.") : tr("Please enter a number."));
        m_error->setVisible(true);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    m_value = QLocale::c().toDouble(text.trimmed());
    QDialog::accept();
}
