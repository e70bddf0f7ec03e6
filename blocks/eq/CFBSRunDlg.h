#pragma once
// "FBS": the modal wait of an AUTO run. Every 500 ms it asks the unit for its status and closes
// (accepted) when the run has ended; its button ends the wait at once (rejected), and the caller
// then stops the run. The program stays responsive meanwhile, and nothing is left disabled.
#include <QDialog>
#include <QTimer>

#include <functional>

class QPushButton;

class CFBSRunDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPollMilliseconds = 500;

    // status: the unit's FBS status, 0 when the run has ended or the read failed.
    CFBSRunDlg(std::function<int()> status, QWidget* parent = nullptr);

    // One status read, as the timer does it.
    void Poll();
    QPushButton* GetCancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<int()> m_status;
    QTimer m_timer;
    QPushButton* m_cancel = nullptr;
    bool m_polling = false;
};
