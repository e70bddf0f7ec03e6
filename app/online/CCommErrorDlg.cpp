/*
 * Builds the modal notice shown when talking to the unit fails. It has a label, a default Retry
 * button in the accept role, and Cancel; the button box's signals end the dialog as Accepted or
 * Rejected.
 */
#include "CCommErrorDlg.h"

#include "CFormTabOrder.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CCommErrorDlg::CCommErrorDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Communication Error"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Communication between the PC and Unit(s) has failed."), this));
    auto* buttons = new QDialogButtonBox(this);
    // The accept role makes the box emit accepted for Retry, which is wired to accept below.
    m_retry = buttons->addButton(tr("&Retry"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    m_retry->setDefault(true);
    layout->addWidget(buttons);
    CFormTabOrder::Set(this, {{1, m_retry}, {2, cancel}});
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
