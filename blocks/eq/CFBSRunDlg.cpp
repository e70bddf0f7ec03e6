#include "CFBSRunDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CFBSRunDlg::CFBSRunDlg(std::function<int()> status, QWidget* parent) : QDialog(parent), m_status(std::move(status))
{
    setWindowTitle(tr("FBS"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Auto mode is running."), this));
    m_cancel = new QPushButton(tr("CANCEL"), this);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_timer.setInterval(kPollMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &CFBSRunDlg::Poll);
}

void CFBSRunDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_timer.start();
}

void CFBSRunDlg::Poll()
{
    // A read pumps the link; a timer that fires meanwhile must not start a second one.
    if (m_polling || !isVisible())
        return;
    m_polling = true;
    const int status = m_status ? m_status() : 0;
    m_polling = false;
    if (status == 0 && isVisible()) {
        m_timer.stop();
        accept();
    }
}
