#include "CQflashDlg.h"

#include "CCommSetDlg.h"
#include "CPercentBar.h"
#include "CQflashTabOrder.h"
#include "CUploadEngine.h"
#include "QflashIds.h"
#include "QflashSettings.h"
#include "QflashText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The window's size in dialog units.
constexpr int kTemplateWidth = 203;
constexpr int kTemplateHeight = 97;

} // namespace

QSize CQflashDlg::DialogUnitsToPixels(const QFontMetrics& metrics, int width, int height)
{
    // A horizontal dialog unit is a quarter of the font's average letter width, a vertical one an
    // eighth of its height.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    const int baseY = metrics.height();
    return QSize((width * baseX + 2) / 4, (height * baseY + 4) / 8);
}

CQflashDlg::CQflashDlg(CUploadEngine& engine, QWidget* parent)
    : QDialog(parent)
    , m_engine(engine)
    , m_listPorts(&QflashSettings::ListCommPorts)
    , m_updateButton(new QPushButton(QflashText(IDS_UPDATE_BUTTON), this))
    , m_exitButton(new QPushButton(tr("E&xit"), this))
    , m_commButton(new QPushButton(tr("&Comm Settings"), this))
    , m_progress(new CPercentBar(this))
    , m_status(new QLabel(this))
    , m_firmwareVersion(new QLabel(this))
    , m_loaderVersion(new QLabel(this))
    , m_step(new QLabel(tr("debug message"), this))
{
    setWindowTitle(tr("Q-530 Firmware Update"));
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    const QSize templateSize = DialogUnitsToPixels(fontMetrics(), kTemplateWidth, kTemplateHeight);

    auto* versions = new QGridLayout;
    auto* loaderLabel = new QLabel(tr("loader program"), this);
    versions->addWidget(new QLabel(tr("Firmware"), this), 0, 0);
    versions->addWidget(m_firmwareVersion, 0, 1);
    versions->addWidget(loaderLabel, 1, 0);
    versions->addWidget(m_loaderVersion, 1, 1);
    versions->setColumnStretch(2, 1);
    // No stage of this build loads the loader program; its line stays out of sight.
    for (QWidget* unused : {static_cast<QWidget*>(loaderLabel), static_cast<QWidget*>(m_loaderVersion), static_cast<QWidget*>(m_step)}) {
        unused->setEnabled(false);
        unused->hide();
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_updateButton);
    buttons->addWidget(m_commButton);
    buttons->addStretch(1);
    buttons->addWidget(m_exitButton);

    m_status->setWordWrap(true);
    m_progress->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(versions);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addWidget(m_step);
    layout->addStretch(1);
    layout->addLayout(buttons);

    m_updateButton->setDefault(true);
    connect(m_updateButton, &QPushButton::clicked, this, &CQflashDlg::OnUpdate);
    connect(m_exitButton, &QPushButton::clicked, this, &CQflashDlg::reject);
    connect(m_commButton, &QPushButton::clicked, this, &CQflashDlg::OnCommSettings);
    CQflashTabOrder::Set(this, {{1000, m_updateButton},
                                {2, m_exitButton},
                                {1003, m_commButton},
                                {1001, m_progress},
                                {1002, m_status},
                                {1021, m_firmwareVersion},
                                {1020, m_loaderVersion},
                                {1004, m_step}});
    // The window opens at its template's size; what its texts need beyond that, it grows by.
    setMinimumSize(templateSize);
    OnInitDialog();
}

void CQflashDlg::OnInitDialog()
{
    // Each source overrides the one before: built-in default, the control program's last
    // working port and speed, then the port of this program's last successful update.
    m_portName = QflashSettings::DefaultPortName();
    m_speedIndex = 0;
    QflashSettings::ReadSharedCommDefaults(m_portName, m_speedIndex);
    const QString ownPort = QflashSettings::ReadOwnCommPort();
    if (!ownPort.isEmpty())
        m_portName = ownPort;

    setWindowIcon(style()->standardIcon(QStyle::SP_DriveHDIcon));
    m_status->setText(QflashText(IDS_PUSH_UPDATE));
    m_loaderVersion->setText(QflashText(IDS_LOADER_VERSION));
    m_firmwareVersion->setText(QflashText(IDS_FIRMWARE_VERSION));
}

void CQflashDlg::SetPort(const QString& portName, int speedIndex)
{
    m_portName = portName;
    m_speedIndex = speedIndex;
}

std::string CQflashDlg::GetPortName() const
{
    return m_portName.toStdString();
}

int CQflashDlg::GetSpeedIndex() const
{
    return m_speedIndex;
}

void CQflashDlg::SetStatus(int stringId)
{
    m_status->setText(QflashText(stringId));
}

void CQflashDlg::SetStep(const char* text)
{
    m_step->setText(text ? QString::fromLatin1(text) : QString());
}

void CQflashDlg::StartProgress(int total)
{
    m_progress->SetPos(0);
    m_progress->SetRange(static_cast<unsigned int>(std::max(total, 0)));
    m_progress->show();
}

void CQflashDlg::SetProgress(int count)
{
    m_progress->SetPos(static_cast<unsigned int>(std::max(count, 0)));
}

BOOL CQflashDlg::PumpAndCheck()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A disabled Update/Abort button is the user's abort request.
    return m_updateButton->isEnabled() ? TRUE : FALSE;
}

BOOL CQflashDlg::IsFirmwareEnabled() const
{
    return m_firmwareVersion->isEnabled() ? TRUE : FALSE;
}

BOOL CQflashDlg::IsLoaderEnabled() const
{
    return m_loaderVersion->isEnabled() ? TRUE : FALSE;
}

void CQflashDlg::SaveCommPort(const std::string& portName)
{
    QflashSettings::WriteOwnCommPort(QString::fromStdString(portName));
}

void CQflashDlg::BeginWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CQflashDlg::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void CQflashDlg::OnUpdate()
{
    if (m_inUpdate) {
        // The click came in through the engine's event pump: ask the engine to stop.
        m_updateButton->setEnabled(false);
        m_running = false;
        return;
    }
    m_inUpdate = true;
    m_running = true;
    m_updateButton->setText(QflashText(IDS_ABORT_BUTTON));
    m_exitButton->setEnabled(false);
    m_commButton->setEnabled(false);
    m_status->clear();
    m_step->clear();

    m_engine.RunUpdate(*this);

    SetIdle();
    m_inUpdate = false;
}

void CQflashDlg::SetIdle()
{
    m_progress->hide();
    m_updateButton->setEnabled(true);
    m_updateButton->setText(QflashText(IDS_UPDATE_BUTTON));
    m_updateButton->setFocus();
    m_exitButton->setEnabled(true);
    m_commButton->setEnabled(true);
    m_running = false;
}

void CQflashDlg::OnCommSettings()
{
    CCommSetDlg settings(m_listPorts ? m_listPorts() : QStringList(), this);
    settings.m_portName = m_portName;
    settings.m_speedIndex = m_speedIndex;
    if (settings.exec() == QDialog::Accepted) {
        m_portName = settings.m_portName;
        m_speedIndex = CUploadEngine::ValidSpeedIndex(settings.m_speedIndex);
    }
}

void CQflashDlg::reject()
{
    // The window stays while an upload runs. Once Abort was pressed it may close: the engine
    // stops at its next check and the program ends when it has.
    if (m_running)
        return;
    QDialog::reject();
}

void CQflashDlg::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
