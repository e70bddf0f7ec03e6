/*
 * Builds a dialog that edits one number, with a label, a line edit and OK / Cancel stacked
 * vertically. On each show, a non-empty title replaces the caption, and the edit is refilled from
 * value and selected. OK parses the text in the C locale. A finite number is stored in value and
 * the dialog closes; anything else raises a warning box and leaves the dialog open. Callers set
 * value and title before showing it and read value after it is accepted.
 */
#include "CGraphValueDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

CGraphValueDlg::CGraphValueDlg(QWidget* parent, const QString& caption, const QString& labelText) : QDialog(parent)
{
    setWindowTitle(caption);
    m_label = new QLabel(labelText, this);
    m_edit = new QLineEdit(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // As the default button, OK is what Enter in the edit triggers.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGraphValueDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGraphValueDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

QString CGraphValueDlg::FormatValue(double v)
{
    // The 'g' form with 15 significant digits shows 0.1 as "0.1" and 1e20 as "1e+20".
    return QString::number(v, 'g', 15);
}

bool CGraphValueDlg::ParseValue(const QString& text, double* out)
{
    bool ok = false;
    // The C locale makes '.' the decimal separator whatever the user's locale is, and trimming
    // lets blanks surround the number; out is written only for a finite result.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

void CGraphValueDlg::PrepareTexts()
{
    if (!title.isEmpty()) setWindowTitle(title);
}

void CGraphValueDlg::showEvent(QShowEvent* event)
{
    // Runs before the value is shown, so a subclass can set its texts first; value is reformatted
    // on every show, so text left from a cancelled run is replaced.
    PrepareTexts();
    m_edit->setText(FormatValue(value));
    m_edit->selectAll();
    m_edit->setFocus();
    QDialog::showEvent(event);
}

void CGraphValueDlg::accept()
{
    double v = 0.0;
    if (!ParseValue(m_edit->text(), &v)) {
        // Shown without blocking the caller; the dialog stays open for a correction.
        auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), tr("Please enter a number."),
                                    QMessageBox::Ok, this);
        // open() returns at once, and the box frees itself when it is dismissed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    // value changes only on a successful parse; after Cancel it keeps what the caller set.
    value = v;
    QDialog::accept();
}
