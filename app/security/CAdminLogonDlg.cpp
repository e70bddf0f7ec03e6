#include "CAdminLogonDlg.h"

#include "CFormTabOrder.h"
#include "CMiraDoc.h"
#include "CPasswordEdit.h"
#include "KeepPlace.h"
#include "TickSource.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CAdminLogonDlg::CAdminLogonDlg(Verifier verify, QWidget* parent)
    : QDialog(parent), m_verify(std::move(verify)), m_password(new CPasswordEdit(this)), m_message(new QLabel(this))
{
    setObjectName(QStringLiteral("AdminLogonDlg"));
    setWindowTitle(tr("Administrator Logon"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Enter password"), this));
    auto* form = new QFormLayout;
    auto* label = new QLabel(tr("&Password:"), this);
    label->setBuddy(m_password);
    form->addRow(label, m_password);
    layout->addLayout(form);
    m_message->setObjectName(QStringLiteral("LogonMessage"));
    m_message->setStyleSheet(QStringLiteral("color: #b00000"));
    // A wrong password's message comes into a line of its own: the buttons stay where they are.
    KeepPlaceWhenHidden(m_message);
    m_message->hide();
    layout->addWidget(m_message);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAdminLogonDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAdminLogonDlg::reject);
    layout->addWidget(buttons);
    CFormTabOrder::Set(this, {{1100, m_password}, {1, m_ok}, {2, buttons->button(QDialogButtonBox::Cancel)}});
    m_password->setFocus();
}

CAdminLogonDlg::~CAdminLogonDlg()
{
    m_password->Wipe();
}

void CAdminLogonDlg::accept()
{
    // A try within the pause after a wrong one is not taken: guessing stays slow.
    if (m_pausing && !HasTimeElapsed(m_pauseStart, kRetryPauseMs))
        return;
    m_pausing = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor); // the hash takes a moment on purpose
    const CAdminPassword::Check check = m_verify ? m_verify(m_password->text()) : CAdminPassword::Check::Mismatch;
    QGuiApplication::restoreOverrideCursor();
    if (check == CAdminPassword::Check::Match) {
        m_password->Wipe();
        QDialog::accept();
        return;
    }
    m_password->Wipe();
    m_message->setText(tr("The password is not correct."));
    m_message->show();
    m_pausing = true;
    m_pauseStart = GetTickCount();
    // The field rests for the pause too, so that the wait is seen.
    m_password->setEnabled(false);
    QTimer::singleShot(static_cast<int>(kRetryPauseMs), this, [this] {
        m_password->setEnabled(true);
        m_password->setFocus();
    });
}

void CAdminLogonDlg::Logon(CMiraDoc& doc, QWidget* parent, const std::function<void(const QString&)>& tell)
{
    if (!doc.HasAdminPassword())
        return;
    if (!CAdminPassword::IsVerifiable(doc.GetAdminPasswordBlock())) {
        if (tell)
            tell(tr("The administrator password of this document was saved in a form that this program "
                    "cannot check.\nYou work as operator."));
        // Nobody can show the password here, so nobody gets the administrator's rights.
        doc.SetUserLevel(0);
        return;
    }
    CAdminLogonDlg dialog([&doc](const QString& text) { return doc.CheckAdminPassword(text); }, parent);
    if (dialog.exec() != QDialog::Accepted)
        doc.SetUserLevel(0);
}
