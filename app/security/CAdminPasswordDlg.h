#pragma once
#include <QDialog>

class CPasswordEdit;
class QPushButton;

// "Password for Administrator": the new password typed twice; OK only while both agree. The
// caller turns the text into a password block at once; the dialog keeps nothing.
class CAdminPasswordDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAdminPasswordDlg(QWidget* parent = nullptr);
    ~CAdminPasswordDlg() override;

    QString Password() const;
    CPasswordEdit* PasswordEdit() const { return m_password; }
    CPasswordEdit* ConfirmEdit() const { return m_confirm; }
    QPushButton* OkButton() const { return m_ok; }

private:
    void UpdateOk();

    CPasswordEdit* m_password;
    CPasswordEdit* m_confirm;
    QPushButton* m_ok;
};
