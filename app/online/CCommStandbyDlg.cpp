/*
 * Builds the modeless standby notice. It never closes itself: Disconnect and Escape only raise a
 * flag, which the caller reads with IsDisconnectPressed and clears with ClearDisconnect.
 */
#include "CCommStandbyDlg.h"

#include "CFormTabOrder.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CCommStandbyDlg::CCommStandbyDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Communication"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(tr("Communication in standby mode"), this);
    text->setAlignment(Qt::AlignCenter);
    m_button = new QPushButton(tr("&Disconnect"), this);
    layout->addWidget(text);
    layout->addWidget(m_button, 0, Qt::AlignCenter);
    CFormTabOrder::Set(this, {{2198, text}, {2, m_button}});
    connect(m_button, &QPushButton::clicked, this, [this] { m_disconnect = true; });
}

// This does not call QDialog::reject, so Escape leaves the window open.
void CCommStandbyDlg::reject() { m_disconnect = true; }
