#pragma once
#include <QDialog>

class QPushButton;

// "Communication between the PC and Unit(s) has failed." Retry ends it with Accepted,
// anything else with Rejected.
class CCommErrorDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CCommErrorDlg(QWidget* parent = nullptr);
    QPushButton* RetryButton() const { return m_retry; }

private:
    QPushButton* m_retry;
};
