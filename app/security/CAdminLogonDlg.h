#pragma once
#include "CAdminPassword.h"
#include "WinTypes.h"

#include <QDialog>

#include <functional>

class CMiraDoc;
class CPasswordEdit;
class QLabel;
class QPushButton;

// "Administrator Logon": asks for the administrator password of an opened document. OK is
// always enabled and the password is checked only when it is pressed; a wrong one is said so
// and the next try is taken only after a pause. Cancel means: work as operator.
class CAdminLogonDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr DWORD kRetryPauseMs = 1000;

    using Verifier = std::function<CAdminPassword::Check(const QString&)>;
    CAdminLogonDlg(Verifier verify, QWidget* parent = nullptr);
    ~CAdminLogonDlg() override;

    // The logon of a document just opened: without a password nothing is asked; a password this
    // program cannot check is reported once through tell and the user stays administrator, so
    // that a new one can be set; otherwise the dialog runs and anything but OK makes the user
    // an operator.
    static void Logon(CMiraDoc& doc, QWidget* parent, const std::function<void(const QString&)>& tell);

    CPasswordEdit* PasswordEdit() const { return m_password; }
    QPushButton* OkButton() const { return m_ok; }
    QLabel* MessageLabel() const { return m_message; }

    void accept() override;

private:
    Verifier m_verify;
    CPasswordEdit* m_password;
    QPushButton* m_ok;
    QLabel* m_message;
    bool m_pausing = false;
    DWORD m_pauseStart = 0;
};
