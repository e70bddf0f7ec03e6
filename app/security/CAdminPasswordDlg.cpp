/*
 * Asks for a new administrator password twice, in two masked fields, and lets OK through only
 * while both texts are equal and within the byte limit. UpdateOk runs again on every change in
 * either field. The caller must read Password() before the dialog is destroyed, because the
 * destructor overwrites and empties both fields.
 */
#include "CAdminPasswordDlg.h"

#include "CFormTabOrder.h"
#include "CPasswordEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAdminPasswordDlg::CAdminPasswordDlg(QWidget* parent)
    : QDialog(parent), m_password(new CPasswordEdit(this)), m_confirm(new CPasswordEdit(this))
{
    setObjectName(QStringLiteral("AdminPasswordDlg"));
    setWindowTitle(tr("Password for Administrator"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Password is 16 characters or less."), this));
    auto* form = new QFormLayout;
    auto* passwordLabel = new QLabel(tr("&Password:"), this);
    passwordLabel->setBuddy(m_password);
    auto* confirmLabel = new QLabel(tr("&Confirm\nPassword:"), this);
    confirmLabel->setBuddy(m_confirm);
    form->addRow(passwordLabel, m_password);
    form->addRow(confirmLabel, m_confirm);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Accepting goes through the enabled state, so the dialog never closes on texts that
        // differ or are too long.
        if (m_ok->isEnabled())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    CFormTabOrder::Set(this, {{1100, m_password},
                              {1101, m_confirm},
                              {1, m_ok},
                              {2, buttons->button(QDialogButtonBox::Cancel)}});
    connect(m_password, &QLineEdit::textChanged, this, &CAdminPasswordDlg::UpdateOk);
    connect(m_confirm, &QLineEdit::textChanged, this, &CAdminPasswordDlg::UpdateOk);
    // This runs once here so that OK starts in the right state; two empty fields agree, so OK
    // starts enabled.
    UpdateOk();
}

CAdminPasswordDlg::~CAdminPasswordDlg()
{
    m_password->Wipe();
    m_confirm->Wipe();
}

QString CAdminPasswordDlg::Password() const
{
    return m_password->text();
}

void CAdminPasswordDlg::UpdateOk()
{
    m_ok->setEnabled(m_password->text() == m_confirm->text() && m_password->IsWithinLimit());
}
