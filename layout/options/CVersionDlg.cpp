/*
 * Version dialog: labels show firmware versions decoded from the caller's dspWord and cpuWord on
 * first show. The loader row is built but hidden, and only OK closes the dialog.
 */
#include "CVersionDlg.h"

#include "CFormTabOrder.h"
#include "OnFirstShow.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CVersionDlg::CVersionDlg(QWidget* parent)
    : QDialog(parent),
      m_loader(new QLabel(QStringLiteral("0.00"), this)),
      m_dsp(new QLabel(QStringLiteral("0.00"), this)),
      m_cpu(new QLabel(QStringLiteral("0.00"), this))
{
    setWindowTitle(tr("Q-530 Version"));
    auto* rows = new QFormLayout;
    auto* loaderLabel = new QLabel(tr("Loader"), this);
    rows->addRow(loaderLabel, m_loader);
    rows->addRow(tr("DSP"), m_dsp);
    rows->addRow(tr("CPU"), m_cpu);
    // The loader's version is not one the user needs.
    loaderLabel->hide();
    m_loader->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(buttons);
    CFormTabOrder::Set(this, {{2953, m_loader}, {2954, m_dsp}, {2955, m_cpu}, {1, buttons->button(QDialogButtonBox::Ok)}});
    OnFirstShow(this, [this] { ShowVersions(); });
}

// The minor byte is padded to two digits, so (1, 5) reads "1.05". A minor of 100 or more reads
// ".99", so (2, 150) reads "2.99".
QString CVersionDlg::VersionText(int major, int minor)
{
    if (minor < 100)
        return QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1.99").arg(major);
}

void CVersionDlg::ShowVersions()
{
    auto byte = [](DWORD word, int shift) { return static_cast<int>((word >> shift) & 0xFF); };
    // Bits 8-15 of dspWord are the major and bits 0-7 the minor. So 0x0000010A reads "1.10".
    m_dsp->setText(VersionText(byte(dspWord, 8), byte(dspWord, 0)));
    // The hidden loader label takes the high half of dspWord.
    m_loader->setText(VersionText(byte(dspWord, 24), byte(dspWord, 16)));
    // Only the high half of cpuWord is used.
    m_cpu->setText(VersionText(byte(cpuWord, 24), byte(cpuWord, 16)));
}
