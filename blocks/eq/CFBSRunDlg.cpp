#include "CFBSRunDlg.h"
#include "CFormTabOrder.h"
#include "CHeldRelease.h"

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CFBSRunDlg::CFBSRunDlg(std::function<int()> status, QWidget* mainWindow)
    : QDialog(mainWindow), m_status(std::move(status)), m_mainWindow(mainWindow)
{
    setWindowTitle(tr("FBS"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Auto mode is running."), this));
    m_cancel = new QPushButton(tr("CANCEL"), this);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    CFormTabOrder::Set(this, {{1, m_cancel}});
    // The press stops the run through the wait: the button goes grey and the window stays up
    // until the stop has gone out.
    connect(m_cancel, &QPushButton::clicked, this, &CFBSRunDlg::reject);
    m_timer.setInterval(kPollMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &CFBSRunDlg::Poll);
}

CFBSRunDlg::~CFBSRunDlg()
{
    // Gone with its main window while it waited: the wait ends, as the run has no window left.
    if (m_loop)
        m_loop->quit();
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
}

void CFBSRunDlg::ShowOverMainWindow()
{
    adjustSize();
    if (m_mainWindow) {
        move(m_mainWindow->geometry().center() - rect().center());
        m_mainWindow->setEnabled(false);
    }
    setEnabled(true); // a child of the main window follows it unless told otherwise
    show();
}

bool CFBSRunDlg::WaitForTheUnit()
{
    if (m_ended)
        return m_finished;
    QEventLoop loop;
    m_loop = &loop;
    m_timer.start();
    const QPointer<CFBSRunDlg> alive(this);
    loop.exec();
    if (!alive)
        return false;
    m_timer.stop();
    m_loop = nullptr;
    return m_finished;
}

void CFBSRunDlg::reject()
{
    m_cancel->setEnabled(false);
    EndWait(false);
}

void CFBSRunDlg::Poll()
{
    // A read runs the link; a timer that fires meanwhile must not start a second one. Nor does
    // one start while the link waits further down the stack (its standby window up): the read
    // would be refused there, and a status not read is no end of the run.
    if (m_polling || m_ended || CHeldRelease::AnyAsking())
        return;
    m_polling = true;
    const int status = m_status ? m_status() : 0;
    m_polling = false;
    if (status == 0)
        EndWait(true);
}

void CFBSRunDlg::EndWait(bool finished)
{
    // What ended the wait first decides: a press during a status read stops the run.
    if (m_ended)
        return;
    m_ended = true;
    m_finished = finished;
    m_timer.stop();
    if (m_loop)
        m_loop->quit();
}
