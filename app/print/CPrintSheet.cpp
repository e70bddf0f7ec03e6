/*
 * Wraps the area page in a one-tab dialog whose OK is enabled only while the page's choice is
 * complete. Each changed signal from the page re-runs UpdateOk, and GetArea reads the page's
 * controls as they stand.
 */
#include "CPrintSheet.h"

#include "CPrtPage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CPrintSheet::CPrintSheet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintSheet"));
    setWindowTitle(tr("Print Area"));
    auto* tabs = new QTabWidget(this);
    m_page = new CPrtPage(tabs);
    tabs->addTab(m_page, tr("Select Printing Area"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    connect(m_page, &CPrtPage::changed, this, &CPrintSheet::UpdateOk);
    // The connection above only catches later changes, so OK's first state is set here.
    UpdateOk();
}

void CPrintSheet::UpdateOk()
{
    m_ok->setEnabled(m_page->IsComplete());
}

PrintArea CPrintSheet::GetArea() const
{
    return m_page->GetArea();
}
