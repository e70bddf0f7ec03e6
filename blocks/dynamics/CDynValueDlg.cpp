/*
 * Asks for one whole number: the edit starts with the value selected, and accept either stores the
 * checked text and closes or shows an error line under the edit and stays open.
 */
#include "CDynValueDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

CDynValueDlg::CDynValueDlg(QWidget* parent, const QString& caption, const QString& label, int value)
    : QDialog(parent), m_edit(new QLineEdit(QString::number(value))), m_error(new QLabel), m_value(value)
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
    // With the text selected, typing replaces the shown value at once.
    m_edit->selectAll();
}

QString CDynValueDlg::ErrorText() const
{
    // Empty while no error is shown.
    return m_error->isVisible() ? m_error->text() : QString();
}

void CDynValueDlg::accept()
{
    // A whole number with an optional sign, blanks around it allowed; nothing else.
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d{1,6}\\s*$"));
    const QString text = m_edit->text();
    if (!whole.match(text).hasMatch()) {
        m_error->setText(tr("Please enter an integer."));
        m_error->setVisible(true);
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    // m_value keeps the constructor's value unless this line runs, so a cancelled dialog still
    // reports that value.
    m_value = text.trimmed().toInt();
    QDialog::accept();
}
