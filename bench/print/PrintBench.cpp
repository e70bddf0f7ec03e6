// Speed of printing: a 12 x 8 unit with every memory, laid out and written to a PDF file.
#include "CBlockManagerFactory.h"
#include "CDocPrintJob.h"
#include "CMiraDoc.h"
#include "CProfile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// On each iteration a fresh QPrinter writes an A4 PDF of the document, with its one unit and all
// memories, to the same file. The pages counter reports the last run.
void BM_PrintUnitWithEveryMemoryToPdf(benchmark::State& state)
{
    // The temporary directory holds both the profile and the PDF, and it is removed at the end.
    QTemporaryDir dir;
    CBlockManagerFactory blockManagers;
    CProfile profile(dir.filePath(QStringLiteral("profile.ini")));
    CMiraDoc doc(profile);
    doc.OnNewDocument();
    doc.CreateUnit(1, TRUE);
    CDocPrintJob& job = doc.GetPrintJob();
    // Every margin asked for gets 12.
    job.SetMarginSource([](int) { return 12; });
    job.SetArea(PrintArea{}); // all memories
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("unit.pdf")));
        pages = job.Print(&doc, &printer);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintUnitWithEveryMemoryToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test mode sends the standard locations to separate test folders, away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv); // fonts and the printer
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
