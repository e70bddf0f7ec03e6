#pragma once
#include "IUploadHost.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class CPercentBar;
class CUploadEngine;
class QFontMetrics;
class QLabel;
class QPushButton;

// The updater's main window: Update/Abort, Exit, Comm Settings, the status line, the version
// lines and the progress bar. The upload runs inside the Update click and reaches the user
// through the IUploadHost side of this dialog.
class CQflashDlg : public QDialog, public IUploadHost
{
    Q_OBJECT
public:
    explicit CQflashDlg(CUploadEngine& engine, QWidget* parent = nullptr);

    // IUploadHost
    std::string GetPortName() const override;
    int GetSpeedIndex() const override;
    void SetStatus(int stringId) override;
    void SetStep(const char* text) override;
    void StartProgress(int total) override;
    void SetProgress(int count) override;
    BOOL PumpAndCheck() override;
    BOOL IsFirmwareEnabled() const override;
    BOOL IsLoaderEnabled() const override;
    void SaveCommPort(const std::string& portName) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    // A size given in dialog units of a font, in pixels.
    static QSize DialogUnitsToPixels(const QFontMetrics& metrics, int width, int height);

    void SetPort(const QString& portName, int speedIndex);
    bool IsRunning() const { return m_running; }
    // The port list the Comm Settings dialog offers (the machine's ports by default).
    void SetPortLister(std::function<QStringList()> lister) { m_listPorts = std::move(lister); }

    QPushButton* UpdateButton() const { return m_updateButton; }
    QPushButton* ExitButton() const { return m_exitButton; }
    QPushButton* CommSettingsButton() const { return m_commButton; }
    CPercentBar* ProgressBar() const { return m_progress; }
    QLabel* StatusLine() const { return m_status; }
    QLabel* StepLine() const { return m_step; }
    QLabel* FirmwareVersion() const { return m_firmwareVersion; }

public slots:
    void OnUpdate();
    void OnCommSettings();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnInitDialog();
    void SetIdle();

    CUploadEngine& m_engine;
    QString m_portName;
    int m_speedIndex = 0;
    bool m_running = false;
    // True while the Update handler is on the stack, abort requested or not.
    bool m_inUpdate = false;
    std::function<QStringList()> m_listPorts;

    QPushButton* m_updateButton;
    QPushButton* m_exitButton;
    QPushButton* m_commButton;
    CPercentBar* m_progress;
    QLabel* m_status;
    QLabel* m_firmwareVersion;
    QLabel* m_loaderVersion;
    QLabel* m_step;
};
