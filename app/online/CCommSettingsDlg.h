#pragma once
#include "CMiraDoc.h"

#include <QDialog>

class CProfile;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

// "Comm Settings": how the port search begins (AUTO or MANUAL with port and speed) and the
// answer time-out, for the open document and, when asked, as the default for new ones.
class CCommSettingsDlg : public QDialog
{
    Q_OBJECT

public:
    CCommSettingsDlg(const CommSettingsValues& values, CProfile& profile, QWidget* parent = nullptr);

    // The values as they stand after OK; unchanged after Cancel.
    const CommSettingsValues& Values() const { return m_values; }

    QRadioButton* AutoButton() const { return m_auto; }
    QRadioButton* ManualButton() const { return m_manual; }
    QComboBox* PortBox() const { return m_port; }
    QComboBox* SpeedBox() const { return m_speed; }
    QLineEdit* TimeoutEdit() const { return m_timeout; }
    // Device paths that are not listed by the system (a pseudo-terminal, say), separated by
    // ";": they become COM201 onwards ("Extra Serial Ports").
    QLineEdit* ExtraPortsEdit() const { return m_extraPorts; }
    QCheckBox* DefaultCheck() const { return m_changeDefault; }
    // The text of the last refusal of OK (a time-out out of range), empty when none.
    QString LastError() const { return m_lastError; }

public slots:
    void accept() override;

private:
    void UpdateEnabled();

    CommSettingsValues m_values;
    CProfile& m_profile;
    QRadioButton* m_auto;
    QRadioButton* m_manual;
    QComboBox* m_port;
    QComboBox* m_speed;
    QLineEdit* m_timeout;
    QLineEdit* m_extraPorts;
    QCheckBox* m_changeDefault;
    QString m_lastError;
};

// Whether the port search tries TCP first and where the unit's network interface is. Reads
// and, on OK, writes "Use Stream Socket", "Socket IP Address" and "Socket Port Number".
class CTcpIpSettingsDlg : public QDialog
{
    Q_OBJECT

public:
    CTcpIpSettingsDlg(CProfile& profile, QWidget* parent = nullptr);

    QRadioButton* NoTcpButton() const { return m_noTcp; }
    QRadioButton* TcpButton() const { return m_tcp; }
    QLineEdit* AddressEdit(int field) const { return m_address[field]; }
    QLineEdit* PortEdit() const { return m_port; }
    QString LastError() const { return m_lastError; }

public slots:
    void accept() override;

private:
    void UpdateEnabled();

    CProfile& m_profile;
    QRadioButton* m_noTcp;
    QRadioButton* m_tcp;
    QLineEdit* m_address[4];
    QLineEdit* m_port;
    QString m_lastError;
};

// The body of the TCP/IP settings command; true when the user pressed OK.
bool RunTcpIpSettingsDialog(CProfile& profile, QWidget* parent);
