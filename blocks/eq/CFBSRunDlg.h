#pragma once
// "FBS": the window of an AUTO run. It stands over the main window, which is disabled while it is
// up, and waits for the unit: every 500 ms it asks the unit for its status and the wait ends when
// the run has ended (the status reads 0, or cannot be read). Its button ends the wait at once, and
// the caller then stops the run. The program keeps handling its events meanwhile.
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>

class QEventLoop;
class QPushButton;

class CFBSRunDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPollMilliseconds = 500;

    // status: the unit's FBS status, 0 when the run has ended or the read failed.
    CFBSRunDlg(std::function<int()> status, QWidget* mainWindow);
    // Gives the main window back, whatever ended the run.
    ~CFBSRunDlg() override;

    // Centred over the main window and shown; the main window is disabled, the window is not.
    void ShowOverMainWindow();
    // Handles the program's events until the run has ended (true) or the button was pressed
    // (false).
    bool WaitForTheUnit();
    bool IsWaiting() const { return m_loop != nullptr; }

    // One status read, as the timer does it.
    void Poll();
    QPushButton* GetCancelButton() const { return m_cancel; }

public slots:
    // Escape and the close box do what the button does: the window stays until the run stops.
    void reject() override;

private:
    void EndWait(bool finished);

    std::function<int()> m_status;
    QPointer<QWidget> m_mainWindow;
    QTimer m_timer;
    QPushButton* m_cancel = nullptr;
    QEventLoop* m_loop = nullptr;
    bool m_polling = false;
    bool m_ended = false;
    bool m_finished = false;
};
