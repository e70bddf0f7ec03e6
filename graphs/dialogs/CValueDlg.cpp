/*
 * Builds the shared one-number dialog: label and edit on the first grid row, a hidden red refusal
 * line below them, then OK and Cancel. On OK, accept reads the edit through the virtual Parse. A
 * failure shows the refusal and reselects the text; a success stores m_value, calls ValueTaken and
 * closes the dialog. Subclasses change parsing, formatting, the refusal text and where refusals
 * appear through the virtual hooks.
 */
#include "CValueDlg.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <cmath>

CValueDlg::CValueDlg(QWidget* parent, const QString& caption, const QString& label)
    : QDialog(parent), m_label(new QLabel(label)), m_edit(new QLineEdit), m_refusal(new QLabel),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel))
{
    setWindowTitle(caption);
    m_edit->setObjectName(QStringLiteral("ValueEdit"));
    m_label->setBuddy(m_edit);
    m_refusal->setObjectName(QStringLiteral("Refusal"));
    m_refusal->setStyleSheet(QStringLiteral("color: #c00000"));
    m_refusal->hide();
    // OK is the default button, so Enter in the edit submits the typed number through accept.
    m_buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CValueDlg::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CValueDlg::reject);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_edit, 0, 1);
    grid->addWidget(m_refusal, 1, 0, 1, 2);
    grid->addWidget(m_buttons, 2, 0, 1, 2);
}

void CValueDlg::SetValue(double value)
{
    // m_value is set before OK is pressed, so GetValue returns the preset value even if the dialog
    // is cancelled.
    m_value = value;
    m_edit->setText(Format(value));
    m_edit->selectAll();
}

void CValueDlg::SetButtonTexts(const QString& ok, const QString& cancel)
{
    m_buttons->button(QDialogButtonBox::Ok)->setText(ok);
    m_buttons->button(QDialogButtonBox::Cancel)->setText(cancel);
}

void CValueDlg::SetTemplateIds(int editId)
{
    // The property the program's forms carry their controls' template ids in: CFormTabOrder's,
    // in layout/, which graphs/ does not include.
    constexpr const char* kIdProperty = "templateId";
    QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = m_buttons->button(QDialogButtonBox::Cancel);
    m_edit->setProperty(kIdProperty, editId);
    ok->setProperty(kIdProperty, 1);
    cancel->setProperty(kIdProperty, 2);
    QWidget::setTabOrder(m_edit, ok);
    QWidget::setTabOrder(ok, cancel);
}

void CValueDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Whenever the dialog (back) in front takes the keyboard before anything was typed, the
    // value is there to be typed over, however the window manager passed the keyboard around.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_edit->isModified()) {
        m_edit->setFocus(Qt::ActiveWindowFocusReason);
        m_edit->selectAll();
    }
}

QString CValueDlg::GetRefusal() const
{
    // A hidden refusal line counts as no refusal, whatever text the label still holds.
    return m_refusal->isHidden() ? QString() : m_refusal->text();
}

bool CValueDlg::ParseValue(const QString& text, double* out)
{
    // The C locale's reader would take a comma as a thousands separator ("1,000" as 1000).
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    // The text is trimmed first, so " 2.5 " reads as 2.5. Any result that is not finite is refused
    // even when the reader accepted the text.
    const double v = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

QString CValueDlg::FormatValue(double v)
{
    // The 'g' format with 15 digits drops trailing zeros: 2.5 shows as 2.5 and 1e20 as 1e+20.
    return QString::number(v, 'g', 15);
}

QString CValueDlg::RefusalText() const
{
    return tr("Please enter a number.");
}

void CValueDlg::ShowRefusal(const QString& text)
{
    m_refusal->setText(text);
    m_refusal->show();
}

void CValueDlg::accept()
{
    double value = 0.0;
    // Parsing goes through the virtual Parse, so each subclass decides what counts as a number.
    if (!Parse(m_edit->text(), &value)) {
        ShowRefusal(RefusalText());
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    // m_value changes only on success. ValueTaken runs before QDialog::accept, so a subclass
    // copies the value before exec returns.
    m_value = value;
    ValueTaken();
    QDialog::accept();
}
