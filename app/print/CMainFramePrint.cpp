// The main frame's print commands: print, preview, printer and page settings, and the same
// print job into a PDF file for whoever has no printer.
#include "CMainFrame.h"

#include "CCmdUI.h"
#include "CDocPrintJob.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraPtrView.h"
#include "CPageSettingsDlg.h"
#include "CPrintingDlg.h"
#include "CWaitLoopScope.h"
#include "CommandIds.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

// The permissions a new file gets from the process's umask, as QPrinter would have made it.
QFileDevice::Permissions NewFilePermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const int bits = 0666 & ~static_cast<int>(mask);
    QFileDevice::Permissions permissions;
    const std::pair<int, QFileDevice::Permission> table[] = {
        {0400, QFileDevice::ReadOwner}, {0200, QFileDevice::WriteOwner}, {0040, QFileDevice::ReadGroup},
        {0020, QFileDevice::WriteGroup}, {0004, QFileDevice::ReadOther}, {0002, QFileDevice::WriteOther}};
    for (const auto& [bit, permission] : table) {
        if (bits & bit)
            permissions |= permission;
    }
    return permissions;
}

// Each print job's page range is its own: the print dialog opens on all pages every time, and
// the preview is never limited by the last print. The printer, its paper and orientation stay.
void StartOnAllPages(QPrinter* printer)
{
    printer->setPrintRange(QPrinter::AllPages);
    printer->setPageRanges(QPageRanges());
}

// The pages the print dialog chose on printer.
PrintPages ChosenPages(const QPrinter& printer)
{
    PrintPages pages;
    const QPageRanges ranges = printer.pageRanges();
    if (printer.printRange() == QPrinter::PageRange && !ranges.isEmpty()) {
        pages.first = ranges.firstPage();
        pages.last = ranges.lastPage();
    }
    return pages;
}

} // namespace

void CMainFrame::RegisterPrintCommands()
{
    // One printer for the session, so the paper and printer chosen stay chosen; made when a
    // print command first needs it, as it loads the printing system.
    auto printerHolder = std::make_shared<std::unique_ptr<QPrinter>>();
    auto printerOf = [printerHolder] {
        if (!*printerHolder)
            *printerHolder = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return printerHolder->get();
    };
    m_document->GetPrintJob().SetDialogParent(this);
    // Prints with the printing window up; true when every page went out. name: what to call
    // the output in a message (empty: the printer).
    auto print = [this](QPrinter* target, const QString& name) {
        // The print queue and a PDF's properties call the job by the document's title, an
        // unsaved document's too.
        target->setDocName(m_document->GetTitle());
        CPrintingDlg progress(this);
        const CWaitLoopScope loop;
        const int result = m_document->GetPrintJob().Print(
            m_document, target, [&progress](int done, int total) { return progress.OnPage(done, total); },
            ChosenPages(*target));
        if (result < 0 && result != CDocPrintJob::kCancelled) {
            m_app.ShowError(name.isEmpty() ? tr("The printer could not be started.")
                                           : tr("The file %1 could not be written.").arg(name));
        }
        return result >= 0;
    };

    // Prints into the file at path through target: written beside it and put in its place once
    // whole, so that a cancelled or failed print-out leaves no half-written file, and a file of
    // that name as it was. Qt's printer writes the pages drawn so far when told to abort.
    auto printToFile = [this, print](QPrinter* target, const QString& path) {
        QTemporaryFile part(QFileInfo(path).absolutePath() + QStringLiteral("/.XXXXXX.pdf.part"));
        if (!part.open()) {
            m_app.ShowError(tr("The file %1 could not be written.").arg(path));
            return;
        }
        part.close();
        target->setOutputFileName(part.fileName());
        const bool printed = print(target, path);
        target->setOutputFileName(path); // the print dialog offers it next time
        if (!printed)
            return;
        const QFileInfo existing(path);
        part.setPermissions(existing.exists() ? existing.permissions() : NewFilePermissions());
        if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
            m_app.ShowError(tr("The file %1 could not be written.").arg(path));
            return;
        }
        part.setAutoRemove(false);
    };

    // Printing needs a unit: the print-out is its settings.
    auto hasUnit = [this] { return m_document->IsUnitPresent(FALSE) != FALSE; };
    auto needsUnit = [hasUnit](CCmdUI& state) { state.Enable(hasUnit()); };
    AddCommand(ID_FILE_PRINT, [this, printerOf, print, printToFile, hasUnit] {
        if (!hasUnit() || !m_document->PreparePrintArea())
            return;
        QPrinter* printer = printerOf();
        StartOnAllPages(printer);
        QPrintDialog dialog(printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(1, std::max(1, m_document->GetPrintJob().CountPages(m_document, *printer)));
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The dialog's "Print to File" writes a PDF.
        if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
            printToFile(printer, printer->outputFileName());
        else
            print(printer, QString());
    }, needsUnit);
    AddCommand(ID_FILE_PRINT_PREVIEW, [this, printerOf, hasUnit] {
        if (!hasUnit() || !m_document->PreparePrintArea())
            return;
        bool printChosen = false;
        {
            CMiraPtrView preview(*m_document, printerOf(), &m_app, this);
            preview.exec();
            printChosen = preview.IsPrintChosen();
        }
        // The preview's Print: the preview is gone and the print runs as any print does.
        if (printChosen)
            OnCommand(ID_FILE_PRINT);
    }, needsUnit);
    AddCommand(ID_FILE_PRINT_SETUP, [this, printerOf] {
        QPageSetupDialog dialog(printerOf(), this);
        dialog.exec();
    });
    AddCommand(ID_PAGE_SETTINGS, [this] {
        CPageSettingsDlg dialog(m_app, this);
        dialog.exec();
    });
    // The dialog starts where the last PDF went, else beside the document (an unsaved one: where
    // File > Open starts), never where some other file dialog of the run was last.
    auto lastPdfFolder = std::make_shared<QString>();
    AddCommand(ID_FILE_PRINT_PDF, [this, printerOf, printToFile, hasUnit, lastPdfFolder] {
        if (!hasUnit() || !m_document->PreparePrintArea())
            return;
        const QString document = m_document->GetPathName();
        const QString start = !lastPdfFolder->isEmpty() ? *lastPdfFolder
                              : !document.isEmpty()     ? QFileInfo(document).absolutePath()
                                                        : QDir::currentPath();
        QFileDialog dialog(this, tr("Print to PDF"), start, tr("PDF files (*.pdf)"));
        dialog.setObjectName(QStringLiteral("PrintToPdfDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const QString path = dialog.selectedFiles().constFirst();
        *lastPdfFolder = QFileInfo(path).absolutePath();
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setPageLayout(printerOf()->pageLayout());
        pdf.setOutputFormat(QPrinter::PdfFormat);
        printToFile(&pdf, path);
    }, needsUnit);
}
