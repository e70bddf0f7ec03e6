#include "CMiraPtrView.h"

#include "CDocPrintJob.h"
#include "CMiraDoc.h"

#include <QPrintPreviewWidget>

CMiraPtrView::CMiraPtrView(CMiraDoc& doc, QPrinter* printer, QWidget* parent)
    : QPrintPreviewDialog(printer, parent), m_doc(doc)
{
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(tr("Print Preview"));
    connect(this, &QPrintPreviewDialog::paintRequested, this, &CMiraPtrView::Render);
}

QPrintPreviewWidget* CMiraPtrView::PreviewWidget() const
{
    return findChild<QPrintPreviewWidget*>();
}

void CMiraPtrView::Render(QPrinter* printer)
{
    // The preview's own Print button renders again through here, with the choice made before
    // the preview: the print area is not asked for a second time.
    m_pages = m_doc.GetPrintJob().Print(&m_doc, printer);
}
