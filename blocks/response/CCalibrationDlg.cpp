/*
 * Shows a response manager's amplitude and receive delay on two buttons and changes them live,
 * through the spin arrows or through a value dialog behind each button. The manager caches its
 * calibration when the dialog is built. OK keeps the changes; Cancel, or the dialog being
 * destroyed while its Cancel button is still enabled, brings back that cached state. Each change
 * goes straight to the manager, and ShowValues then reads both values back from it, so the buttons
 * always show what the manager holds.
 */
#include "CCalibrationDlg.h"

#include "CDelayTimeDlg.h"
#include "CFormTabOrder.h"
#include "CLevelSettingDlg.h"
#include "CResponseMan.h"
#include "CNotifySpinButton.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Converts the delay typed in milliseconds into the samples the manager stores; ShowValues and
// OpenDelayDialog do the reverse with 1000 / 48000.
constexpr double kSamplesPerMs = 48.0;

}  // namespace

CCalibrationDlg::CCalibrationDlg(CResponseMan* manager, QWidget* parent) : QDialog(parent), m_manager(manager)
{
    setWindowTitle(tr("Calibration"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_amplitude = new QPushButton(this);
    m_amplitude->setObjectName("2442");
    m_delay = new QPushButton(this);
    m_delay->setObjectName("2444");
    QPushButton* values[] = {m_amplitude, m_delay};
    const QString labels[] = {tr("Amplitude (dB)"), tr("Receive Delay (ms)")};
    const int spinIds[] = {2443, 2445};
    CNotifySpinButton* spins[2] = {};
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        grid->addWidget(values[i], i, 1);
        // The arrows move by the spin's steps, which grow while an arrow is held.
        auto* spin = new CNotifySpinButton(this);
        spins[i] = spin;
        spin->setObjectName(QString::number(spinIds[i]));
        // The loop index picks the target: the first spin steps the amplitude and the second the
        // delay.
        connect(spin, &CNotifySpinButton::deltaPos, this, [this, i](int steps) { i == 0 ? StepAmplitude(steps) : StepDelay(steps); });
        grid->addWidget(spin, i, 2);
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    // Each value's button, then its spin, as the template lists them.
    CFormTabOrder::Set(this, {{2442, m_amplitude},
                              {2443, spins[0]},
                              {2444, m_delay},
                              {2445, spins[1]},
                              {1, buttons->button(QDialogButtonBox::Ok)},
                              {2, m_cancel}});
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_amplitude, &QPushButton::clicked, this, [this] { OpenAmplitudeDialog(); });
    connect(m_delay, &QPushButton::clicked, this, [this] { OpenDelayDialog(); });
    // This must happen before any change, so that RestoreCalibration has the starting values to
    // return to.
    if (manager)
        manager->CacheCalibration();
    ShowValues();
}

void CCalibrationDlg::ShowValues()
{
    const CResponseMan* manager = m_manager.Get();
    const double amplitude = manager ? manager->GetAmplitude() : 0.0;
    const double delay = manager ? manager->GetDelay() : 0.0;
    m_amplitude->setText(QString::asprintf("%5.1f", amplitude));
    // The delay is held in samples and shown in milliseconds: 96 samples gives 96 * 1000 / 48000 =
    // 2.000.
    m_delay->setText(QString::asprintf("%7.3f", delay * 1000.0 / 48000.0));
}

void CCalibrationDlg::StepAmplitude(int steps)
{
    CResponseMan* manager = m_manager.Get();
    if (!manager)
        return;
    // One step is one dB; the manager is read again each time, so held arrows accumulate on its
    // current value.
    manager->SetAmplitude(manager->GetAmplitude() + steps);
    ShowValues();
}

void CCalibrationDlg::StepDelay(int steps)
{
    CResponseMan* manager = m_manager.Get();
    if (!manager)
        return;
    // A step that would go below 0 is refused, as a typed negative delay is.
    manager->SetDelay(manager->GetDelay() + steps);
    ShowValues();
}

QDialog* CCalibrationDlg::OpenAmplitudeDialog()
{
    auto* dialog = new CLevelSettingDlg(this);
    // open() is window-modal, and the dialog deletes itself on close; the accepted handler below
    // still reads its value first.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->caption = tr("Amplitude Setting");
    dialog->label = tr("Amplitude(dB)");
    // With no manager the dialog starts from 0, and accepting it only refreshes the display.
    dialog->value = m_manager ? m_manager->GetAmplitude() : 0.0;
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (CResponseMan* manager = m_manager.Get())
            manager->SetAmplitude(dialog->value);
        ShowValues();
    });
    dialog->open();
    return dialog;
}

QDialog* CCalibrationDlg::OpenDelayDialog()
{
    auto* dialog = new CDelayTimeDlg(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->title = tr("Receive Delay Setting");
    // Samples become milliseconds for editing, e.g. 240 samples is 5 ms.
    dialog->value = (m_manager ? m_manager->GetDelay() : 0.0) * 1000.0 / 48000.0;
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const double ms = dialog->value;
        // Milliseconds are rounded to whole samples and capped at kMaxDelay; zero or negative
        // input gives 0. For example, 1.27 ms gives 60.96, which rounds to 61 samples.
        const double samples = ms > 0.0 ? std::min(std::round(ms * kSamplesPerMs), CResponseMan::kMaxDelay) : 0.0;
        if (CResponseMan* manager = m_manager.Get())
            manager->SetDelay(samples);
        ShowValues();
    });
    dialog->open();
    return dialog;
}

CCalibrationDlg::~CCalibrationDlg()
{
    // Gone without OK or Cancel (its page closed): the values it found come back.
    if (m_cancel->isEnabled())
        Restore();
}

void CCalibrationDlg::Restore()
{
    // Disabling Cancel marks the cache as already used, so the destructor does not restore a
    // second time.
    m_cancel->setEnabled(false);
    if (CResponseMan* manager = m_manager.Get())
        manager->RestoreCalibration();
}

void CCalibrationDlg::accept()
{
    // OK disables Cancel so the destructor leaves the accepted values alone.
    m_cancel->setEnabled(false);
    QDialog::accept();
}

void CCalibrationDlg::reject()
{
    Restore();
    QDialog::reject();
}
