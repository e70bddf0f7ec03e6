/*
 * Builds a dialog that edits one number, with a label, a line edit, a hidden error line and OK /
 * Cancel. Without a kind, accept parses any finite number in the C locale and reports a bad entry
 * in a warning box. The constructor that takes a kind also sets value, and accept then checks the
 * text against a strict pattern for that kind, reporting the error on the inline line. On each
 * show, a non-empty title replaces the caption and the edit is refilled from value.
 */
#include "CValueEntryDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

CValueEntryDlg::CValueEntryDlg(QWidget* parent, const QString& caption, const QString& labelText) : QDialog(parent)
{
    setWindowTitle(caption);
    m_label = new QLabel(labelText, this);
    m_edit = new QLineEdit(this);
    m_error = new QLabel(this);
    // The error line stays hidden until an entry is refused.
    m_error->setVisible(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CValueEntryDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CValueEntryDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    layout->addWidget(m_error);
    layout->addWidget(buttons);
}

CValueEntryDlg::CValueEntryDlg(QWidget* parent, const QString& caption, const QString& labelText, double shown, Kind kind)
    : CValueEntryDlg(parent, caption, labelText)
{
    value = shown;
    m_kind = kind;
    // The edit is filled here as well, but showEvent reformats value again whenever the dialog
    // appears.
    m_edit->setText(FormatValue(shown));
    m_edit->selectAll();
}

QString CValueEntryDlg::FormatValue(double v)
{
    return QString::number(v, 'g', 15);
}

bool CValueEntryDlg::ParseValue(const QString& text, double* out)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

QString CValueEntryDlg::ErrorText() const
{
    // Gives an empty string while the error line is hidden, so text left in it does not count.
    return m_error->isVisible() ? m_error->text() : QString();
}

void CValueEntryDlg::PrepareTexts()
{
    if (!title.isEmpty()) setWindowTitle(title);
}

void CValueEntryDlg::showEvent(QShowEvent* event)
{
    PrepareTexts();
    m_edit->setText(FormatValue(value));
    m_edit->selectAll();
    m_edit->setFocus();
    QDialog::showEvent(event);
}

bool CValueEntryDlg::AcceptKind()
{
    // Plain numbers only, the same on every locale: no words, no hexadecimal, no infinity.
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d{1,6}\\s*$"));
    // Whole takes an optional sign and up to six digits: "-123456" passes, while "1234567" and
    // "1e3" fail. Decimal also takes a fraction, so "12.", ".5" and "-3.25" pass, but "." fails.
    static const QRegularExpression decimal(QStringLiteral("^\\s*[+-]?(\\d{1,6}(\\.\\d*)?|\\.\\d+)\\s*$"));
    const QString text = m_edit->text();
    if (!(*m_kind == Kind::Whole ? whole : decimal).match(text).hasMatch()) {
        m_error->setText(*m_kind == Kind::Whole ? tr("Please enter an integer.") : tr("Please enter a number."));
        m_error->setVisible(true);
        m_edit->setFocus();
        m_edit->selectAll();
        return false;
    }
    // The text already matched the pattern, so the conversion does not fail, and value changes
    // only after a match.
    value = QLocale::c().toDouble(text.trimmed());
    return true;
}

void CValueEntryDlg::accept()
{
    // With a kind set, the pattern check decides and the message-box path is skipped.
    if (m_kind) {
        if (AcceptKind())
            QDialog::accept();
        return;
    }
    double v = 0.0;
    // Accepts any finite number in the C locale, blanks around it allowed; the kind patterns do
    // not apply here.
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
    // On Cancel value keeps what the caller set.
    value = v;
    QDialog::accept();
}
