// The main frame's print commands: print, preview, printer and page settings, and the same
// print job into a PDF file for whoever has no printer.
#include "CMainFrame.h"

#include "CCmdUI.h"
#include "CDocPrintJob.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraPtrView.h"
#include "CPageSettingsDlg.h"
#include "CommandIds.h"

#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

void CMainFrame::RegisterPrintCommands()
{
    // One printer for the session, so the paper and printer chosen stay chosen.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    m_document->GetPrintJob().SetDialogParent(this);
    auto print = [this](QPrinter* target) {
        if (m_document->GetPrintJob().Print(m_document, target) < 0) {
            m_app.ShowError(target->outputFileName().isEmpty()
                                ? tr("The printer could not be started.")
                                : tr("The file %1 could not be written.").arg(target->outputFileName()));
        }
    };

    // Printing needs a unit: the print-out is its settings.
    auto hasUnit = [this] { return m_document->IsUnitPresent(FALSE) != FALSE; };
    auto needsUnit = [hasUnit](CCmdUI& state) { state.Enable(hasUnit()); };
    AddCommand(ID_FILE_PRINT, [this, printer, print, hasUnit] {
        if (!hasUnit() || !m_document->PreparePrintArea())
            return;
        QPrintDialog dialog(printer.get(), this);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(1, std::max(1, m_document->GetPrintJob().CountPages(m_document, *printer)));
        if (dialog.exec() == QDialog::Accepted)
            print(printer.get());
    }, needsUnit);
    AddCommand(ID_FILE_PRINT_PREVIEW, [this, printer, hasUnit] {
        if (!hasUnit() || !m_document->PreparePrintArea())
            return;
        CMiraPtrView preview(*m_document, printer.get(), this);
        preview.exec();
    }, needsUnit);
    AddCommand(ID_FILE_PRINT_SETUP, [this, printer] {
        QPageSetupDialog dialog(printer.get(), this);
        dialog.exec();
    });
    AddCommand(ID_PAGE_SETTINGS, [this, printer] {
        const QSizeF paper = printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
        CPageSettingsDlg dialog(m_app, paper, this);
        dialog.SetErrorSink([this](const QString& text) { m_app.ShowError(text); });
        dialog.exec();
    });
    AddCommand(ID_FILE_PRINT_PDF, [this, printer, print, hasUnit] {
        if (!hasUnit() || !m_document->PreparePrintArea())
            return;
        QFileDialog dialog(this, tr("Print to PDF"), QString(), tr("PDF files (*.pdf)"));
        dialog.setObjectName(QStringLiteral("PrintToPdfDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setPageLayout(printer->pageLayout());
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dialog.selectedFiles().constFirst());
        pdf.setDocName(m_document->GetTitle());
        print(&pdf);
    }, needsUnit);
}
