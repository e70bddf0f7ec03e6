#pragma once
#include <QDialog>
#include <QStringList>

class QComboBox;

// "Comm Settings": picks the port and the speed of the next update. Nothing is stored here; the
// main dialog keeps the choice for this session.
class CCommSetDlg : public QDialog
{
    Q_OBJECT
public:
    // ports: the port list to offer, in the order to show it.
    CCommSetDlg(const QStringList& ports, QWidget* parent = nullptr);

    QString m_portName;
    int m_speedIndex = -1;

    // Fills the lists from m_portName and m_speedIndex; runs when the dialog is shown, before it
    // takes its size, so that its lists are as wide as the ports they offer.
    void OnInitDialog();
    QComboBox* PortList() const { return m_portList; }
    QComboBox* SpeedList() const { return m_speedList; }

public slots:
    void accept() override;
    void setVisible(bool visible) override;

private:
    QStringList m_ports;
    QComboBox* m_portList;
    QComboBox* m_speedList;
    bool m_initialised = false;
};
