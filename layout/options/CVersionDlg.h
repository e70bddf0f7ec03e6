#pragma once
#include "WinTypes.h"

#include <QDialog>

class QLabel;

// "Q-530 Version": the firmware versions the unit reported (value words of its version
// records: the DSP in the low half of the first, the CPU in the high half of the second).
class CVersionDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CVersionDlg(QWidget* parent = nullptr);

    DWORD dspWord = 0;
    DWORD cpuWord = 0;

    // "%d.%02d" of a major and minor byte; a minor byte of 100 or more reads ".99".
    static QString VersionText(int major, int minor);

    QLabel* LoaderText() const { return m_loader; }
    QLabel* DspText() const { return m_dsp; }
    QLabel* CpuText() const { return m_cpu; }

private:
    void ShowVersions();

    QLabel* m_loader;
    QLabel* m_dsp;
    QLabel* m_cpu;
};
