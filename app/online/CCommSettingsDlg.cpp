/*
 * Holds two settings dialogs that share one profile section. CCommSettingsDlg edits its own copy
 * of CommSettingsValues: the constructor fills the widgets from that copy, and the further-ports
 * field from the profile. accept checks the time-out first, and only then copies the widgets back
 * into the copy and writes the profile. CTcpIpSettingsDlg reads the TCP settings through
 * CLinkProfileSettings and writes its three keys on OK. In both dialogs a refused OK keeps the
 * dialog open and leaves its text in m_lastError. RunTcpIpSettingsDialog runs the TCP dialog
 * modally.
 */
#include "CCommSettingsDlg.h"

#include "CFormTabOrder.h"
#include "CLinkProfileSettings.h"
#include "CProfile.h"
#include "LinkSettings.h"
#include "NumberParsing.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Every profile read and write in both dialogs uses this section.
const QString kSettings = QStringLiteral("Settings");

// A whole number in low..high, or nothing.
bool ReadInt(const QString& text, int low, int high, int* out)
{
    // The text is trimmed, so " 60 " is read as 60. Empty text, text that is not a number, and any
    // value outside low..high (both ends included) all fail, and *out is left untouched.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        return false;
    *out = value;
    return true;
}
// The room a line edit leaves either side of its text, inside its frame.
constexpr int kLineEditMargin = 4;

// A value the dialog cannot take: it says why, and the field gets the keyboard back with its
// text selected, so the next keystroke replaces it.
void Refuse(QDialog* dialog, QLineEdit* edit, const QString& text)
{
    // The warning only appears while the dialog is shown, so an accept on a dialog that was never
    // shown does not block on a message box. The focus and selection still move.
    if (dialog->isVisible())
        QMessageBox::warning(dialog, QCoreApplication::applicationName(), text);
    edit->setFocus();
    edit->selectAll();
}
} // namespace

CCommSettingsDlg::CCommSettingsDlg(const CommSettingsValues& values, CProfile& profile, QWidget* parent)
    : QDialog(parent), m_values(values), m_profile(profile)
{
    setWindowTitle(tr("Comm Settings"));
    auto* layout = new QVBoxLayout(this);
    auto* modes = new QHBoxLayout;
    m_auto = new QRadioButton(tr("AUTO"), this);
    m_manual = new QRadioButton(tr("MANUAL"), this);
    modes->addWidget(m_auto);
    modes->addWidget(m_manual);
    layout->addLayout(modes);
    auto* form = new QFormLayout;
    m_port = new QComboBox(this);
    // Entry i-1 reads COMi, so port index 0 is COM1 and 255 is COM256.
    for (int i = 1; i <= 256; ++i)
        m_port->addItem(QStringLiteral("COM%1").arg(i));
    m_speed = new QComboBox(this);
    // Speed index 0 is 115200 and index 3 is 9600.
    m_speed->addItems({QStringLiteral("115200"), QStringLiteral("38400"), QStringLiteral("19200"), QStringLiteral("9600")});
    m_timeout = new QLineEdit(this);
    form->addRow(tr("Port"), m_port);
    form->addRow(tr("Speed"), m_speed);
    form->addRow(tr("Time-out (s)"), m_timeout);
    m_extraPorts = new QLineEdit(this);
    const QString example = QStringLiteral("/dev/pts/4;/dev/ttyXR0");
    m_extraPorts->setPlaceholderText(example);
    // The example is read whole: the field is at least as wide as it, with the edit's margins.
    QStyleOptionFrame frame;
    frame.initFrom(m_extraPorts);
    frame.lineWidth = m_extraPorts->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, m_extraPorts);
    const QFontMetrics metrics = m_extraPorts->fontMetrics();
    // The wanted text size is the example's advance plus the margin on both sides (2 × 4 = 8 px).
    // The style then adds its frame to that to get the minimum width.
    const QSize text(metrics.horizontalAdvance(example) + 2 * kLineEditMargin, metrics.height());
    m_extraPorts->setMinimumWidth(m_extraPorts->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, m_extraPorts).width());
    m_extraPorts->setToolTip(tr("Serial devices the system does not list, separated by \";\". "
                                "The first is COM201, the next COM202, and so on."));
    // This field comes from the profile, not from the values passed in.
    m_extraPorts->setText(m_profile.GetProfileString(kSettings, QString::fromLatin1(ExtraSerialPortsKey)));
    form->addRow(tr("Further ports"), m_extraPorts);
    layout->addLayout(form);
    m_changeDefault = new QCheckBox(tr("A default setup is changed"), this);
    layout->addWidget(m_changeDefault);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_auto, &QRadioButton::toggled, this, &CCommSettingsDlg::UpdateEnabled);

    // The fields in their template's order; the further ports field and the buttons follow.
    CFormTabOrder::Set(this, {{2982, m_changeDefault},
                              {2978, m_port},
                              {2979, m_speed},
                              {2980, m_timeout},
                              {2977, m_auto},
                              {2976, m_manual}});

    // The default box starts unticked on every opening, so defaults change only when it is ticked
    // during this visit.
    m_changeDefault->setChecked(false);
    (m_values.connectMode == 1 ? m_manual : m_auto)->setChecked(true);
    m_port->setCurrentIndex(m_values.portIndex);
    m_speed->setCurrentIndex(m_values.speedIndex);
    m_timeout->setText(QString::number(m_values.timeout));
    // This is called directly because toggled fires only when AUTO changes state. Choosing MANUAL
    // on fresh, unchecked buttons, for example, emits nothing.
    UpdateEnabled();
}

void CCommSettingsDlg::UpdateEnabled()
{
    // AUTO keeps the port and speed, it only does not use them.
    const bool manual = m_manual->isChecked();
    m_port->setEnabled(manual);
    m_speed->setEnabled(manual);
}

void CCommSettingsDlg::accept()
{
    int timeout = 0;
    // A refused time-out writes nothing and changes no value. For example, "61" or "" keeps the
    // dialog open with the field selected.
    if (!ReadInt(m_timeout->text(), 0, 60, &timeout)) {
        m_lastError = tr("Please enter an integer between 0 and 60.");
        Refuse(this, m_timeout, m_lastError);
        return;
    }
    m_lastError.clear();
    m_values.connectMode = m_manual->isChecked() ? 1 : 0;
    m_values.portIndex = m_port->currentIndex();
    m_values.speedIndex = m_speed->currentIndex();
    m_values.timeout = timeout;
    // The profile is written only when the trimmed text differs from what it holds. Emptying the
    // field stores an empty string.
    const QString extraPorts = m_extraPorts->text().trimmed();
    if (extraPorts != m_profile.GetProfileString(kSettings, QString::fromLatin1(ExtraSerialPortsKey)))
        m_profile.WriteProfileString(kSettings, QString::fromLatin1(ExtraSerialPortsKey), extraPorts);
    // The defaults take the same values just given to the open document.
    if (m_changeDefault->isChecked()) {
        m_profile.WriteProfileInt(kSettings, QStringLiteral("StdCommPortInt"), m_values.portIndex);
        m_profile.WriteProfileInt(kSettings, QStringLiteral("StdCommSpeedInt"), m_values.speedIndex);
        m_profile.WriteProfileInt(kSettings, QStringLiteral("StdCommTimeout"), m_values.timeout);
        m_profile.WriteProfileInt(kSettings, QStringLiteral("StdCommCnctMode"), m_values.connectMode);
    }
    // This is reached only after every write, so exec answers Accepted with Values() already
    // updated.
    QDialog::accept();
}

CTcpIpSettingsDlg::CTcpIpSettingsDlg(CProfile& profile, QWidget* parent) : QDialog(parent), m_profile(profile)
{
    setWindowTitle(tr("Communication over TCP/IP"));
    auto* layout = new QVBoxLayout(this);
    m_noTcp = new QRadioButton(tr("Do not use TCP/IP"), this);
    m_tcp = new QRadioButton(tr("Use TCP/IP"), this);
    layout->addWidget(m_noTcp);
    layout->addWidget(m_tcp);
    layout->addWidget(new QLabel(tr("IP address of the unit"), this));
    auto* address = new QHBoxLayout;
    // Field 0 holds the most significant byte of the address.
    for (int i = 0; i < 4; ++i) {
        // No limit on what is typed: the number at the start of a field counts, by its low byte.
        m_address[i] = new QLineEdit(this);
        address->addWidget(m_address[i]);
        if (i < 3)
            address->addWidget(new QLabel(QStringLiteral("."), this));
    }
    layout->addLayout(address);
    layout->addWidget(new QLabel(tr("Port number of the unit (256-65535)"), this));
    m_port = new QLineEdit(this);
    layout->addWidget(m_port);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_noTcp, &QRadioButton::toggled, this, &CTcpIpSettingsDlg::UpdateEnabled);
    CFormTabOrder::Set(this, {{2477, m_noTcp},
                              {2476, m_tcp},
                              {2479, m_address[0]},
                              {2480, m_address[1]},
                              {2481, m_address[2]},
                              {2482, m_address[3]},
                              {2475, m_port},
                              {1, buttons->button(QDialogButtonBox::Ok)},
                              {2, buttons->button(QDialogButtonBox::Cancel)}});

    // What the profile holds, not a unit address given for this run only.
    const CLinkProfileSettings settings(m_profile);
    const bool use = GetUseStreamSocket(&settings) != 0;
    const DWORD ip = GetSocketIpAddress(&settings);
    const int port = GetSocketPortNumber(&settings);
    (use ? m_tcp : m_noTcp)->setChecked(true);
    for (int i = 0; i < 4; ++i)
        m_address[i]->setText(QString::asprintf("%3d", static_cast<int>((ip >> (24 - 8 * i)) & 0xFF)));
    m_port->setText(QString::number(port));
    UpdateEnabled();
}

void CTcpIpSettingsDlg::UpdateEnabled()
{
    // The fields are enabled unless "Do not use TCP/IP" is checked.
    const bool use = !m_noTcp->isChecked();
    for (QLineEdit* edit : m_address)
        edit->setEnabled(use);
    m_port->setEnabled(use);
}

void CTcpIpSettingsDlg::accept()
{
    int port = 0;
    // Only the port can refuse OK. The address fields are never refused.
    if (!ReadInt(m_port->text(), 256, 65535, &port)) {
        m_lastError = tr("Please enter an integer between 256 and 65535.");
        Refuse(this, m_port, m_lastError);
        return;
    }
    m_lastError.clear();
    DWORD ip = 0;
    for (int i = 0; i < 4; ++i) {
        // The number at the start of the text counts, whatever follows it.
        double value = 0;
        ParseNumber(m_address[i]->text().toUtf8().constData(), &value);
        // The value is truncated toward zero and only its low byte is kept. For example, 12.9
        // gives 12, 300 gives 44, and -1 gives 255.
        const auto whole = static_cast<long long>(std::trunc(value));
        ip |= static_cast<DWORD>(whole & 0xFF) << (24 - 8 * i);
    }
    // All three keys are written on every OK, including the address and port while TCP/IP is
    // switched off.
    m_profile.WriteProfileInt(kSettings, QString::fromLatin1(UseStreamSocketKey), m_tcp->isChecked() ? 1 : 0);
    m_profile.WriteProfileInt(kSettings, QString::fromLatin1(SocketIpAddressKey), static_cast<int>(ip));
    m_profile.WriteProfileInt(kSettings, QString::fromLatin1(SocketPortNumberKey), port);
    QDialog::accept();
}

bool RunTcpIpSettingsDialog(CProfile& profile, QWidget* parent)
{
    CTcpIpSettingsDlg dialog(profile, parent);
    // Cancel, Escape, or closing the window all answer false.
    return dialog.exec() == QDialog::Accepted;
}
