#include "CMiraPtrView.h"

#include "CDocPrintJob.h"
#include "CMiraDoc.h"
#include "IAppSettings.h"

#include <QAction>
#include <QPrintPreviewWidget>

CMiraPtrView::CMiraPtrView(CMiraDoc& doc, QPrinter* printer, IAppSettings* settings, QWidget* parent)
    : QPrintPreviewDialog(printer, parent), m_doc(doc), m_settings(settings)
{
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(tr("Print Preview"));
    connect(this, &QPrintPreviewDialog::paintRequested, this, &CMiraPtrView::Render);
    TakeOverPrintAction();
    // As the user's own click on "two pages" would, so the toolbar shows the choice too.
    QAction* facing = ModeAction("facingModeAction");
    if (m_settings && m_settings->GetPreviewPages() == 2 && facing)
        facing->trigger();
}

QAction* CMiraPtrView::ModeAction(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

void CMiraPtrView::done(int result)
{
    // One page or two is what is kept; the overview of every page is no page count and leaves
    // the choice before it.
    const QAction* single = ModeAction("singleModeAction");
    const QAction* facing = ModeAction("facingModeAction");
    if (m_settings && single && single->isChecked())
        m_settings->SetPreviewPages(1);
    else if (m_settings && facing && facing->isChecked())
        m_settings->SetPreviewPages(2);
    QPrintPreviewDialog::done(result);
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
