#pragma once
#include "CMiraDoc.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinterInfo;

// "--print FILE" prints the document on the default printer, "--print-to PRINTER FILE" on the
// printer named: the whole of it, through the system's printing, without a window, and the
// program ends. The document is only read; it connects to no unit and asks for no password (the
// print-out reads the same at every user level). Whatever stops the print is told on the
// standard error, and in a message box too where no terminal shows that (a start from the
// file manager or the desktop entry's Print action).
class CCommandLinePrint
{
    Q_DECLARE_TR_FUNCTIONS(CCommandLinePrint)

public:
    // The program's end status after the run.
    enum Status
    {
        kPrinted = 0,
        kFailed = 1,    // the document, the printer or the print job
        kWrongUsage = 2 // a switch without what it needs
    };

    // The print the arguments ask for, or none. The file is taken relative to the folder the
    // program was started in, so call this before the working folder changes.
    static std::optional<CCommandLinePrint> FromArguments(const QStringList& arguments);
    // Before the application object is made: a print asked for where no display is at hand (a
    // console, a remote shell, a script) runs on the offscreen platform instead of failing.
    static void RunOffscreenWithoutDisplay(int argc, char** argv);

    // The text telling why a document could not be opened. Nobody chose the file in a window
    // here (a script, a desktop action): every reason names it.
    using OpenFailureText = std::function<QString(CMiraDoc::FileResult, const QString& path)>;
    // Opens the document into doc, prints it and answers the end status.
    Status Run(CMiraDoc& doc, const OpenFailureText& openFailureText) const;

    const QString& File() const { return m_file; }
    const QString& Printer() const { return m_printer; }

private:
    CCommandLinePrint() = default;

    // The printer asked for, or a null one when there is none (told to the user).
    QPrinterInfo ChoosePrinter() const;
    Status PrintOn(CMiraDoc& doc, const QPrinterInfo& printer) const;
    static void Tell(const QString& text);

    QString m_file;    // absolute; empty when the arguments were wrong
    QString m_printer; // empty: the default printer
};
