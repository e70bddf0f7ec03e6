/*
 * Builds a small modal picker for a port name and a speed index whose lists are filled only when
 * it is first shown, from the public m_portName and m_speedIndex. The caller sets those two fields
 * between construction and exec, and reads them back after an accepted exec. Pressing OK copies
 * the current choice into the fields; Cancel leaves them as the caller set them.
 */
#include "CCommSetDlg.h"

#include "CQflashTabOrder.h"
#include "CUploadEngine.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

CCommSetDlg::CCommSetDlg(const QStringList& ports, QWidget* parent)
    : QDialog(parent)
    , m_ports(ports)
    , m_portList(new QComboBox(this))
    , m_speedList(new QComboBox(this))
{
    setWindowTitle(tr("Comm Settings"));
    auto* form = new QFormLayout;
    form->addRow(tr("Port"), m_portList);
    form->addRow(tr("Speed"), m_speedList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCommSetDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCommSetDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    CQflashTabOrder::Set(this, {{1004, m_portList},
                                {1005, m_speedList},
                                {1, buttons->button(QDialogButtonBox::Ok)},
                                {2, buttons->button(QDialogButtonBox::Cancel)}});
}

void CCommSetDlg::setVisible(bool visible)
{
    // Filling runs once, on the first show, so it starts from the fields the caller set after
    // construction, and a later show keeps what the user picked.
    if (visible && !m_initialised)
        OnInitDialog();
    QDialog::setVisible(visible);
}

void CCommSetDlg::OnInitDialog()
{
    m_initialised = true;
    // Clearing first keeps the list from doubling when OnInitDialog, which is public, is called
    // again.
    m_portList->clear();
    m_portList->addItems(m_ports);
    // The first entry that begins with the current name, in any case (every entry begins with
    // an empty name); none when nothing fits.
    m_portList->setCurrentIndex(m_portList->findText(m_portName, Qt::MatchStartsWith));

    m_speedList->clear();
    for (int speed : CUploadEngine::kSpeedTable)
        m_speedList->addItem(QString::number(speed));
    // An index outside the table, such as -1 or kSpeedCount, leaves no speed selected.
    m_speedList->setCurrentIndex(m_speedIndex >= 0 && m_speedIndex < CUploadEngine::kSpeedCount ? m_speedIndex : -1);
}

void CCommSetDlg::accept()
{
    // With no port selected, the earlier name is kept instead of the empty current text.
    if (m_portList->currentIndex() >= 0)
        m_portName = m_portList->currentText();
    // Stored unchecked and may be -1; the main dialog passes it through ValidSpeedIndex.
    m_speedIndex = m_speedList->currentIndex();
    QDialog::accept();
}
