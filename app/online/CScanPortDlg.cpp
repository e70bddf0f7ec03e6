/*
 * Builds a modeless window with a text line and an Abort button. The button, Escape and the close
 * box all just disable the button, and IsAborted reads that disabled state as the cancel.
 */
#include "CScanPortDlg.h"

#include "CFormTabOrder.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CScanPortDlg::CScanPortDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Scanning CommPort"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_text = new QLabel(this);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setMinimumWidth(220);
    m_abort = new QPushButton(tr("&Abort"), this);
    m_abort->setDefault(true);
    layout->addWidget(m_text);
    layout->addWidget(m_abort, 0, Qt::AlignCenter);
    CFormTabOrder::Set(this, {{2198, m_text}, {1, m_abort}});
    connect(m_abort, &QPushButton::clicked, this, [this] { m_abort->setEnabled(false); });
}

void CScanPortDlg::SetText(const QString& text)
{
    m_text->setText(text);
    // Paints at once instead of waiting for the next event pass.
    m_text->repaint();
}

QString CScanPortDlg::Text() const { return m_text->text(); }

bool CScanPortDlg::IsAborted() const { return !m_abort->isEnabled(); }

// Leaves the window open.
void CScanPortDlg::reject() { m_abort->setEnabled(false); }
