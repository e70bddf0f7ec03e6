#include "CAboutDlg.h"
#include "UiHelpers.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_version(new QLabel)
{
    setWindowTitle(tr("Version"));
    auto* icon = new QLabel;
    icon->setPixmap(MakeApplicationIcon().pixmap(32, 32));
    m_version->setObjectName(QStringLiteral("VersionText"));
    m_version->setText(tr("Q-530 PC Software Version  %1").arg(QStringLiteral(Q5_VERSION_TEXT)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(m_version, 0, 1, Qt::AlignVCenter);
    layout->addWidget(buttons, 0, 2, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
}

CAboutDlg::~CAboutDlg() = default;

QString CAboutDlg::VersionText() const
{
    return m_version->text();
}
