// File > Print to PDF, and File > Print into a file, show the printing window, page by page,
// and its Cancel ends the job without leaving a half-written file behind.
#include "PrintFixture.h"

#include "CDocPrintJob.h"
#include "CMiraPtrView.h"
#include "CPrintSheet.h"
#include "CPrtPage.h"
#include "CommandIds.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QPushButton>
#include <QAction>
#include <QToolBar>
#include <QToolButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace {

// The print dialog's "Print to File" (PDF) into path, accepted from the event loop.
DialogScript::Step PrintIntoFile(const QString& path)
{
    // The step captures path by copy, so it stays valid after PrintIntoFile returns and can be
    // wrapped inside another test's own step.
    return [path](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(printers && file);
        printers->setCurrentIndex(printers->count() - 1); // Print to File (PDF)
        file->setText(path);
        // Queued, so accept runs from the dialog's event loop after this step has returned, not
        // from inside the step.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    };
}

// Adds to PrintFixture a document that has content to print, and two helpers: one reads back a
// PDF's text and the other lists the files in a folder.
class PrintProgressTest : public PrintFixture
{
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        // Runs after the base set-up, which the tests rely on for m_doc, so that each print job
        // has unit pages to count.
        m_doc->CreateUnit(1, TRUE);
    }

    static QString PdfText(const QString& path)
    {
        // The "-" argument makes pdftotext write to standard output, and -layout keeps each page's
        // text in place, with a form feed after every page.
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        // Waits at most 60 seconds; a timeout or a failure to start gives an empty string, which
        // then fails any comparison with real text.
        return text.waitForFinished(60000) ? QString::fromUtf8(text.readAllStandardOutput()) : QString();
    }

    QStringList FilesBeside(const QString& path) const
    {
        // Hidden files are listed as well, so a dot-file left behind by an aborted write would
        // also make two listings differ.
        return QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// Runs four times: two commands, each writing to a new file and over an existing one. Every run
// cancels as the third page begins.
TEST_F(PrintProgressTest, CancelAtAPageLeavesNoFileAndAnExistingOneAsItWas)
{
    // Cancel is clicked when the bar reaches kCancelPage - 1 = 2 pages done, while the label
    // already reads "Page 3 of N".
    constexpr int kCancelPage = 3;
    // The file named in the save dialog of Print to PDF, or in the print dialog's "Print to File".
    const auto chooseFile = [](int command, const QString& path) -> DialogScript::Step {
        // Print to PDF asks for the file in a file dialog, while File > Print picks "Print to
        // File" in the print dialog, so the step depends on the command.
        if (command == ID_FILE_PRINT_PDF) {
            return [path](QWidget* w) {
                auto* files = qobject_cast<QFileDialog*>(w);
                ASSERT_NE(files, nullptr);
                files->selectFile(path);
                // Accepted from the event loop: over an existing file it asks first.
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            };
        }
        return PrintIntoFile(path);
    };
    // Each command is tried with a new file first and then over an existing one, and both traces
    // name the failing combination.
    for (const int command : {ID_FILE_PRINT_PDF, ID_FILE_PRINT}) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(command == ID_FILE_PRINT ? "File > Print into a file" : "File > Print to PDF");
            SCOPED_TRACE(existing ? "over an existing file" : "a new file");
            // Distinct names per case, so the existing file's run never sees a leftover from the
            // new file's run.
            const QString path = TempPath(existing ? QStringLiteral("kept.pdf") : QStringLiteral("new.pdf"));
            // Not a PDF at all; after the cancel, its exact bytes must still be there.
            const QByteArray before("the user's own file");
            if (existing) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(before);
            }
            // Taken after the existing file is written, so that file counts as already present and
            // only new names would differ.
            const QStringList filesBefore = FilesBeside(path);
            QString title;
            QString label;
            // The dialogs appear in this order: the print sheet, accepted with its area as it
            // opens, then the place to write the file.
            std::vector<DialogScript::Step> steps = {
                [](QWidget* w) { qobject_cast<CPrintSheet*>(w)->OkButton()->click(); },
                chooseFile(command, path),
            };
            // Only the file dialog asks before overwriting. Answering Yes lets the print start, so
            // the cancel then has to leave the old file untouched.
            if (existing && command == ID_FILE_PRINT_PDF) { // the print dialog does not ask
                steps.push_back([](QWidget* w) {
                    auto* question = qobject_cast<QMessageBox*>(w);
                    ASSERT_NE(question, nullptr);
                    question->button(QMessageBox::Yes)->click();
                });
            }
            // Captures title and label by reference; they live until this run ends, and OnCommand
            // returns only once the whole print is over.
            steps.push_back([&](QWidget* w) {
                auto* printing = qobject_cast<QProgressDialog*>(w);
                ASSERT_NE(printing, nullptr);
                title = printing->windowTitle();
                // The only push button in a QProgressDialog is its cancel button.
                QPushButton* cancel = printing->findChild<QPushButton*>();
                ASSERT_NE(cancel, nullptr);
                // The dialog is the connection's context, so the slot is dropped when the printing
                // window goes away.
                QObject::connect(printing->findChild<QProgressBar*>(), &QProgressBar::valueChanged, printing,
                                 [&label, printing, cancel](int done) {
                                     // The label.isEmpty() check makes sure the cancel is clicked
                                     // only once, even if the value passes 2 again.
                                     if (done == kCancelPage - 1 && label.isEmpty()) {
                                         label = printing->labelText();
                                         cancel->click();
                                     }
                                 });
            });
            DialogScript script(std::move(steps));
            // Runs the whole command synchronously, with the script answering each modal window as
            // it opens; Done shows every step was reached.
            m_frame->OnCommand(command);
            EXPECT_TRUE(script.Done());

            EXPECT_EQ(title, QStringLiteral("Printing"));
            // With, for example, 2 summary pages and 20 unit pages, the label expected is "Page 3
            // of 22".
            const int pages = m_doc->GetPrintJob().GetSummaryPageCount() + m_doc->GetPrintJob().GetUnitPageCount();
            EXPECT_EQ(label, QStringLiteral("Page %1 of %2").arg(kCancelPage).arg(pages));
            if (existing) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_EQ(file.readAll(), before);
            } else {
                EXPECT_FALSE(QFileInfo::exists(path));
            }
            // Compares the whole folder listing, so a temporary file under any other name also
            // fails the check.
            EXPECT_EQ(FilesBeside(path), filesBefore) << "nothing half-written left beside it";
            // After the cancel no modal window is left open, and no message is shown, because
            // cancelling is not reported as an error.
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_TRUE(m_messages.empty());
            // Removed so the next run's existing file is created afresh with the same contents.
            QFile::remove(path);
        }
    }
}

// Through the printing window the PDF is the one the print job writes by itself, and the file
// is made as any new file of the user's is.
TEST_F(PrintProgressTest, FinishedPrintIsThePrintJobsOwnPdf)
{
    // PrintToPdf, from the fixture, goes through the printing window and returns the text of the
    // PDF it wrote.
    const QString text = PrintToPdf();
    EXPECT_GT(PageCount(text), 17);

    const QString direct = TempPath(QStringLiteral("direct.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(direct);
    // The job prints straight to a PDF printer, with no window in between; a positive result is
    // required before comparing texts.
    ASSERT_GT(m_doc->GetPrintJob().Print(m_doc, &printer), 0);
    // Same text page for page, so the printing window adds and drops nothing.
    EXPECT_EQ(text, PdfText(direct));

    // A file created right now gets the process's default permissions, and the printed PDF must
    // have the same ones.
    QFile fresh(TempPath(QStringLiteral("fresh")));
    ASSERT_TRUE(fresh.open(QIODevice::WriteOnly));
    EXPECT_EQ(QFileInfo(m_lastPdf).permissions(), fresh.permissions());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_messages.empty());
}

// Print in the preview closes it and prints as File > Print does, with the area chosen for the
// preview: the printer dialog, then the printing window, or the message when it cannot start.
TEST_F(PrintProgressTest, PrintInThePreviewClosesItAndPrintsAsAnyPrint)
{
    // The Print button of the preview's tool bar.
    const auto previewPrint = [](QWidget* w) {
        auto* preview = qobject_cast<CMiraPtrView*>(w);
        ASSERT_NE(preview, nullptr);
        // Uses the translated label of the preview's own Print action, so the button is found
        // whichever language is loaded.
        const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        QToolButton* button = nullptr;
        for (auto* bar : preview->findChildren<QToolBar*>()) {
            for (QAction* action : bar->actions()) {
                if (action->text() == print)
                    button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            }
        }
        ASSERT_NE(button, nullptr);
        // Queued, so the step returns before the preview reacts by closing and opening the print
        // dialog.
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
    };
    // True while any visible top-level window is a CMiraPtrView, the preview.
    const auto previewShown = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(),
                           [](QWidget* w) { return qobject_cast<CMiraPtrView*>(w) && w->isVisible(); });
    };
    // Into a file through the print dialog; the area is the one chosen before the preview.
    const QString path = TempPath(QStringLiteral("from-preview.pdf"));
    // Starts true, so the expectation below fails if the print dialog step never runs.
    bool previewOverDialog = true;
    QString printing;
    {
        // Picks only the selected memories with box 2 ticked, then Print in the preview, the print
        // dialog into path, and finally the printing window.
        DialogScript script({
            [](QWidget* w) {
                auto* sheet = qobject_cast<CPrintSheet*>(w);
                ASSERT_NE(sheet, nullptr);
                sheet->Page()->SelectedButton()->click();
                sheet->Page()->MemoryBox(2)->click();
                sheet->OkButton()->click();
            },
            previewPrint,
            [&, intoFile = PrintIntoFile(path)](QWidget* w) {
                // Checked as the print dialog opens; the preview must already be gone by then.
                previewOverDialog = previewShown();
                intoFile(w);
            },
            [&](QWidget* w) {
                auto* progress = qobject_cast<QProgressDialog*>(w);
                ASSERT_NE(progress, nullptr);
                printing = progress->windowTitle();
            },
        });
        m_frame->OnCommand(ID_FILE_PRINT_PREVIEW);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_FALSE(previewOverDialog) << "the preview closes before the print dialog opens";
    EXPECT_EQ(printing, QStringLiteral("Printing"));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(m_messages.empty());
    const PrintArea area = m_doc->GetPrintJob().GetArea();
    // The area chosen before the preview is the one kept by the print job.
    EXPECT_TRUE(area.selectedMemoriesOnly && area.memoryTicks[2]);

    // The printer dialog cancelled: the preview is closed all the same, and the next print
    // asks for the area again.
    {
        bool previewLeftOpen = false;
        DialogScript cancelled({[](QWidget* w) { qobject_cast<CPrintSheet*>(w)->OkButton()->click(); }, previewPrint,
                                [&](QWidget* w) {
                                    // After the print dialog is rejected, a zero-delay timer
                                    // checks on the next loop pass whether the preview came back
                                    // visible. If so, it records this and closes the preview, so
                                    // that OnCommand still returns.
                                    qobject_cast<QDialog*>(w)->reject();
                                    QTimer::singleShot(0, [&] {
                                        for (QWidget* window : QApplication::topLevelWidgets()) {
                                            if (qobject_cast<CMiraPtrView*>(window) && window->isVisible()) {
                                                previewLeftOpen = true;
                                                qobject_cast<QDialog*>(window)->reject();
                                            }
                                        }
                                    });
                                }});
        m_frame->OnCommand(ID_FILE_PRINT_PREVIEW);
        EXPECT_TRUE(cancelled.Done());
        EXPECT_FALSE(previewLeftOpen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    {
        bool asked = false;
        // The first window the next print opens must be the area sheet again; rejecting it ends
        // that print.
        DialogScript next({[&](QWidget* w) {
            asked = qobject_cast<CPrintSheet*>(w) != nullptr;
            qobject_cast<QDialog*>(w)->reject();
        }});
        m_frame->OnCommand(ID_FILE_PRINT);
        EXPECT_TRUE(next.Done());
        EXPECT_TRUE(asked);
    }

    // A print that cannot start says so.
    const QString nowhere = TempPath(QStringLiteral("missing/folder.pdf"));
    DialogScript failing({[](QWidget* w) { qobject_cast<CPrintSheet*>(w)->OkButton()->click(); }, previewPrint,
                          [&](QWidget* w) {
                              auto* dialog = qobject_cast<QPrintDialog*>(w);
                              ASSERT_NE(dialog, nullptr);
                              auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
                              auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
                              ASSERT_TRUE(printers && file);
                              printers->setCurrentIndex(printers->count() - 1);
                              file->setText(nowhere);
                              QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                          }});
    m_frame->OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_TRUE(failing.Done());
    // Exactly one message is shown, and it names the path that could not be written.
    EXPECT_EQ(m_messages, (std::vector<QString>{QStringLiteral("The file %1 could not be written.").arg(nowhere)}));
}

// A print of a page range is that job's alone: the preview after it shows the whole print-out,
// and the next print dialog starts on all pages, while the printer keeps its paper's orientation.
TEST_F(PrintProgressTest, PreviewAfterARangedPrintShowsEveryPageAndTheNextPrintStartsOnAll)
{
    const auto areaAsItOpens = [](QWidget* w) { qobject_cast<CPrintSheet*>(w)->OkButton()->click(); };
    {
        // Page setup is turned to landscape first, to check below that a ranged print does not
        // reset it.
        DialogScript landscape({[](QWidget* w) {
            auto* turn = w->findChild<QRadioButton*>(QStringLiteral("landscape"));
            ASSERT_NE(turn, nullptr);
            turn->click();
            qobject_cast<QDialog*>(w)->accept();
        }});
        m_frame->OnCommand(ID_FILE_PRINT_SETUP);
        ASSERT_TRUE(landscape.Done());
    }
    const QString path = TempPath(QStringLiteral("pages-2-3.pdf"));
    {
        // Prints pages 2 to 3 into a file, using the area sheet as it opens.
        DialogScript ranged({areaAsItOpens, [intoFile = PrintIntoFile(path)](QWidget* w) {
                                 auto* range = w->findChild<QRadioButton*>(QStringLiteral("printRange"));
                                 auto* from = w->findChild<QSpinBox*>(QStringLiteral("from"));
                                 auto* to = w->findChild<QSpinBox*>(QStringLiteral("to"));
                                 ASSERT_TRUE(range && from && to);
                                 range->click();
                                 to->setValue(3);
                                 from->setValue(2);
                                 intoFile(w);
                             }});
        m_frame->OnCommand(ID_FILE_PRINT);
        ASSERT_TRUE(ranged.Done());
    }
    const QString printed = PdfText(path);
    // pdftotext ends each page with a form feed, so two of them mean exactly the two pages of the
    // range.
    EXPECT_EQ(printed.count(QLatin1Char('\f')), 2);
    // The page number printed on page 2 stays 2, so pages are not renumbered from 1.
    EXPECT_TRUE(printed.contains(QStringLiteral("- 2-"))) << "the pages keep their numbers";

    int previewPages = 0;
    {
        DialogScript preview({areaAsItOpens, [&](QWidget* w) {
                                  auto* view = qobject_cast<CMiraPtrView*>(w);
                                  ASSERT_NE(view, nullptr);
                                  // Renders the preview before counting, so the page count
                                  // reflects the current print-out.
                                  view->PreviewWidget()->updatePreview();
                                  previewPages = view->PreviewWidget()->pageCount();
                                  view->reject();
                              }});
        m_frame->OnCommand(ID_FILE_PRINT_PREVIEW);
        ASSERT_TRUE(preview.Done());
    }
    const CDocPrintJob& job = m_doc->GetPrintJob();
    EXPECT_EQ(previewPages, job.GetSummaryPageCount() + job.GetUnitPageCount());
    // More than 3 pages, so the full count cannot match the ranged print by chance.
    EXPECT_GT(previewPages, 3);

    bool startsOnAll = false;
    // Starts as portrait, so a landscape value can only come from the dialog's printer.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    {
        DialogScript next({areaAsItOpens, [&](QWidget* w) {
                               auto* dialog = qobject_cast<QPrintDialog*>(w);
                               ASSERT_NE(dialog, nullptr);
                               auto* all = dialog->findChild<QRadioButton*>(QStringLiteral("printAll"));
                               ASSERT_NE(all, nullptr);
                               startsOnAll = all->isChecked();
                               orientation = dialog->printer()->pageLayout().orientation();
                               dialog->reject();
                           }});
        m_frame->OnCommand(ID_FILE_PRINT);
        ASSERT_TRUE(next.Done());
    }
    EXPECT_TRUE(startsOnAll);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    EXPECT_TRUE(m_messages.empty());
}

// File > Print names its job after the document, an unsaved one too: the print queue shows the
// name, and a print into a file keeps it as the PDF's title.
TEST_F(PrintProgressTest, APrintFromTheWindowIsNamedAfterTheDocument)
{
    // The document was never saved, so it has no path and its title is the only name the job can
    // take.
    ASSERT_TRUE(m_doc->GetPathName().isEmpty());
    const QString title = m_doc->GetTitle();
    ASSERT_FALSE(title.isEmpty());
    const QString path = TempPath(QStringLiteral("untitled.pdf"));
    DialogScript script({[](QWidget* w) { qobject_cast<CPrintSheet*>(w)->OkButton()->click(); }, PrintIntoFile(path)});
    m_frame->OnCommand(ID_FILE_PRINT);
    ASSERT_TRUE(script.Done());
    QProcess info;
    // pdfinfo lists the PDF's properties one per line, including a "Title:" line.
    info.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString properties = QString::fromUtf8(info.readAllStandardOutput());
    // Multiline mode lets ^ and $ match at each line, so only the Title line's value is captured.
    static const QRegularExpression titleLine(QStringLiteral("^Title:[ \\t]*(.*)$"), QRegularExpression::MultilineOption);
    // Trimmed, since pdfinfo pads values with spaces; the output is printed in full on failure.
    EXPECT_EQ(titleLine.match(properties).captured(1).trimmed(), title) << properties.toStdString();
    EXPECT_TRUE(m_messages.empty());
}

} // namespace
