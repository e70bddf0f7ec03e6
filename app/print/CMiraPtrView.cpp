#include "CMiraPtrView.h"

#include "CDocPrintJob.h"
#include "CMiraDoc.h"

#include <QAction>
#include <QPrintPreviewWidget>

CMiraPtrView::CMiraPtrView(CMiraDoc& doc, QPrinter* printer, QWidget* parent)
    : QPrintPreviewDialog(printer, parent), m_doc(doc)
{
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(tr("Print Preview"));
    connect(this, &QPrintPreviewDialog::paintRequested, this, &CMiraPtrView::Render);
    TakeOverPrintAction();
}

QPrintPreviewWidget* CMiraPtrView::PreviewWidget() const
{
    return findChild<QPrintPreviewWidget*>();
}

void CMiraPtrView::TakeOverPrintAction()
{
    // The dialog's own Print would open the printer dialog over the preview and print
    // straight from it, past the printing window and its messages.
    // Its action is the one wired to the dialog's own print handler.
    for (QAction* action : findChildren<QAction*>()) {
        if (disconnect(action, SIGNAL(triggered(bool)), this, SLOT(_q_print())))
            connect(action, &QAction::triggered, this, &CMiraPtrView::OnPreviewPrint);
    }
}

void CMiraPtrView::OnPreviewPrint()
{
    m_doc.SetPrintFromPreview(TRUE);
    m_printChosen = true;
    accept();
}

void CMiraPtrView::Render(QPrinter* printer)
{
    m_pages = m_doc.GetPrintJob().Print(&m_doc, printer);
}
