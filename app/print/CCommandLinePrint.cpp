#include "CCommandLinePrint.h"

#include "CDocPrintJob.h"
#include "PrintArea.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const QString kPrint = QStringLiteral("--print");
const QString kPrintTo = QStringLiteral("--print-to");

bool IsPrintSwitch(const char* argument)
{
    return std::strcmp(argument, "--print") == 0 || std::strcmp(argument, "--print-to") == 0;
}

// Where the user can see a window: not on the platforms that draw into memory only.
bool CanShowWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

std::optional<CCommandLinePrint> CCommandLinePrint::FromArguments(const QStringList& arguments)
{
    const auto found = std::find_if(arguments.begin(), arguments.end(),
                                    [](const QString& argument) { return argument == kPrint || argument == kPrintTo; });
    if (found == arguments.end())
        return std::nullopt;
    // The switch with its values is the whole command line: anything else would leave unclear
    // what is to be printed where. A value is taken as it stands, even one that starts with "-".
    CCommandLinePrint print;
    const bool named = *found == kPrintTo;
    const qsizetype wanted = named ? 3 : 2;
    if (found != arguments.begin() || arguments.size() != wanted)
        return print;
    const QString& file = arguments.last();
    const QString printer = named ? arguments[1] : QString();
    if (file.isEmpty() || (named && printer.isEmpty()))
        return print;
    print.m_file = QFileInfo(file).absoluteFilePath();
    print.m_printer = printer;
    return print;
}

void CCommandLinePrint::RunOffscreenWithoutDisplay(int argc, char** argv)
{
    if (!std::any_of(argv + 1, argv + argc, IsPrintSwitch))
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

CCommandLinePrint::Status CCommandLinePrint::Run(CMiraDoc& doc, const OpenFailureText& openFailureText) const
{
    if (m_file.isEmpty()) {
        Tell(tr("Give one document to print: \"Q530 --print FILE\" prints it on the default printer, "
                "\"Q530 --print-to PRINTER FILE\" on the printer named."));
        return kWrongUsage;
    }
    const CMiraDoc::FileResult opened = doc.OnOpenDocument(m_file);
    if (opened != CMiraDoc::FileResult::Ok) {
        Tell(openFailureText(opened, m_file));
        return kFailed;
    }
    if (!doc.IsUnitPresent(FALSE)) {
        Tell(tr("The document %1 holds no unit: there is nothing to print.").arg(QDir::toNativeSeparators(m_file)));
        return kFailed;
    }
    const QPrinterInfo printer = ChoosePrinter();
    if (printer.isNull())
        return kFailed;
    return PrintOn(doc, printer);
}

QPrinterInfo CCommandLinePrint::ChoosePrinter() const
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    const QString noPrinter = tr("There is no printer.");
    if (m_printer.isEmpty()) {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        if (printer.isNull()) {
            Tell(names.isEmpty() ? noPrinter
                                 : noPrinter + QLatin1Char('\n')
                                       + tr("None of the printers is the default one. Name one with --print-to: %1.")
                                             .arg(names.join(QStringLiteral(", "))));
        }
        return printer;
    }
    const QPrinterInfo printer = QPrinterInfo::printerInfo(m_printer);
    if (printer.isNull()) {
        Tell(tr("There is no printer named \"%1\".").arg(m_printer) + QLatin1Char('\n')
             + (names.isEmpty() ? noPrinter : tr("The printers: %1.").arg(names.join(QStringLiteral(", ")))));
    }
    return printer;
}

CCommandLinePrint::Status CCommandLinePrint::PrintOn(CMiraDoc& doc, const QPrinterInfo& printerInfo) const
{
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(doc.GetTitle());
    CDocPrintJob& job = doc.GetPrintJob();
    job.SetArea(PrintArea{}); // the whole document: every memory, and the values at their defaults
    if (job.Print(&doc, &printer) < 0) {
        Tell(tr("The printer %1 could not be started.").arg(printerInfo.printerName()));
        return kFailed;
    }
    // The print-out goes to the print system as the painter ends, and Qt keeps quiet when the
    // printer refuses it (a queue that rejects jobs, a scheduler gone meanwhile).
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        Tell(tr("The printer %1 did not take the print-out: %2")
                 .arg(printerInfo.printerName(), QString::fromUtf8(cupsLastErrorString())));
        return kFailed;
    }
    return kPrinted;
}

void CCommandLinePrint::Tell(const QString& text)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    std::fprintf(stderr, "%s: %s\n", program.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    std::fflush(stderr);
    // Started from the file manager or a desktop entry, nobody reads the standard error.
    if (!isatty(STDERR_FILENO) && CanShowWindows())
        QMessageBox::warning(nullptr, QCoreApplication::applicationName(), text);
}
