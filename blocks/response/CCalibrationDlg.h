#pragma once
// "Calibration": the amplitude and receive delay of the measured outputs. The traces follow each
// change at once; Cancel (or closing, or the dialog going while Cancel is still enabled) gives
// back the values the dialog found.
#include "CWndMan.h"

#include <QDialog>

class CResponseMan;
class QPushButton;

class CCalibrationDlg : public QDialog {
    Q_OBJECT
public:
    CCalibrationDlg(CResponseMan* manager, QWidget* parent = nullptr);
    ~CCalibrationDlg() override;

    // A step of an arrow: steps up (or down, when negative) of one dB or one sample each.
    void StepAmplitude(int steps);
    void StepDelay(int steps);
    // The value dialogs behind the two value buttons (opened with open()).
    QDialog* OpenAmplitudeDialog();
    QDialog* OpenDelayDialog();
    QPushButton* GetAmplitudeButton() const { return m_amplitude; }
    QPushButton* GetDelayButton() const { return m_delay; }

public slots:
    // OK keeps the values (Cancel is disabled first); Cancel, Escape and the close box give back
    // the values the dialog found.
    void accept() override;
    void reject() override;

private:
    void ShowValues();
    void Restore();

    CWndManRef<CResponseMan> m_manager; // inert once the manager went; the dialog closes with its page
    QPushButton* m_amplitude = nullptr;
    QPushButton* m_delay = nullptr;
    QPushButton* m_cancel = nullptr;
};
