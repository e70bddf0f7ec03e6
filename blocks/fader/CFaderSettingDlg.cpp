#include "CFaderSettingDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

CFaderSettingDlg::CFaderSettingDlg(QWidget* parent)
    : QDialog(parent), m_label(new QLabel(tr("Fader (dB)"))), m_edit(new QLineEdit), m_error(new QLabel)
{
    m_error->setObjectName(QStringLiteral("ErrorText"));
    m_error->setStyleSheet(QStringLiteral("color: #c00000"));
    m_error->hide();
    setWindowTitle(tr("Fader Setting"));
    m_edit->setObjectName(QStringLiteral("ValueEdit"));
    m_label->setBuddy(m_edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFaderSettingDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFaderSettingDlg::reject);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label, 0, 0);
    layout->addWidget(m_edit, 0, 1);
    layout->addWidget(m_error, 1, 0, 1, 2);
    layout->addWidget(buttons, 2, 0, 1, 2);
}

CFaderSettingDlg::~CFaderSettingDlg() = default;

void CFaderSettingDlg::SetTexts(const QString& caption, const QString& label)
{
    if (label.isEmpty())
        return;
    setWindowTitle(caption);
    m_label->setText(label);
}

void CFaderSettingDlg::SetValue(double value)
{
    m_value = value;
    m_edit->setText(QString::number(value, 'f', 1));
}

void CFaderSettingDlg::accept()
{
    bool ok = false;
    const QString text = m_edit->text().trimmed();
    double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        value = QLocale().toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) {
        // Said in the dialog itself, which stays open for a correction.
        m_error->setText(tr("Please enter a number."));
        m_error->show();
        m_edit->setFocus();
        m_edit->selectAll();
        return;
    }
    m_value = value;
    QDialog::accept();
}
