#pragma once
#include <QDialog>

class QPushButton;

// "Communication in standby mode", shown when the unit has not answered for a while, with the
// Disconnect button the engine reads.
class CCommStandbyDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CCommStandbyDlg(QWidget* parent = nullptr);

    bool IsDisconnectPressed() const { return m_disconnect; }
    void ClearDisconnect() { m_disconnect = false; }
    QPushButton* DisconnectButton() const { return m_button; }

protected:
    void reject() override; // Escape is Disconnect

private:
    QPushButton* m_button;
    bool m_disconnect = false;
};
