// The program printing from the command line, started as a user starts it, to a print scheduler of
// the test's own: the pages land in a file behind a queue and are read back with pdftotext.
#include "AppFixture.h"
#include "CAdminPassword.h"
#include "CBlockManagerFactory.h"
#include "CDocPrintJob.h"
#include "CMiraDoc.h"
#include "QtPrinters.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRunMs = 60000; // a generous bound for a sanitised program start and print

// What the program did: its end status and what it wrote to the standard error.
struct ProgramRun
{
    bool ended = false;
    int status = -1;
    QString errors;
};

// A program started as a user starts it, with the environment given.
class StartedProgram
{
public:
    StartedProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(program, arguments);
    }

    // Waits for its end.
    ProgramRun Finish()
    {
        ProgramRun run;
        run.ended = m_process.waitForFinished(kRunMs) && m_process.exitStatus() == QProcess::NormalExit;
        if (!run.ended) {
            m_process.kill();
            m_process.waitForFinished();
        }
        run.status = m_process.exitCode();
        run.errors = QString::fromUtf8(m_process.readAllStandardError());
        return run;
    }

private:
    QProcess m_process;
};

// A unit on the loopback network that only notes whether anyone came.
class ListeningUnit
{
public:
    ListeningUnit() : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0
            || ::listen(m_socket, 4) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~ListeningUnit()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    ListeningUnit(const ListeningUnit&) = delete;
    ListeningUnit& operator=(const ListeningUnit&) = delete;

    int Port() const { return m_port; } // 0 when it could not listen
    // Whether a connection waits to be taken, now.
    bool WasCalled() const
    {
        pollfd waiting{m_socket, POLLIN, 0};
        return ::poll(&waiting, 1, 0) > 0;
    }

private:
    int m_socket;
    int m_port = 0;
};

// A printer that takes PDF (the print system's own filter puts the pages in order) and gives it out
// as it is.
constexpr const char* kPdfPrinterModel = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PDFFILE.PPD"
*Manufacturer: "Generic"
*Product: "(PDF File)"
*ModelName: "PDF File"
*ShortNickName: "PDF File"
*NickName: "PDF File"
*PSVersion: "(3010.000) 0"
*ColorDevice: True
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: ""
*CloseUI: *PageSize
*OpenUI *PageRegion/Page Region: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: ""
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// A CUPS scheduler with its own configuration, spool and socket in a folder of its own, so that
// nothing of the machine's printing is touched. Its queues print into files.
class PrintScheduler
{
public:
    PrintScheduler() : m_dir(QDir::tempPath() + QStringLiteral("/q5cups-XXXXXX"))
    {
        // The filters run as the scheduler's own user and must reach the spool.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        m_environment.insert(QStringLiteral("CUPS_SERVER"), Socket());
    }

    ~PrintScheduler()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000)) {
                m_process.kill();
                m_process.waitForFinished();
            }
        }
    }

    PrintScheduler(const PrintScheduler&) = delete;
    PrintScheduler& operator=(const PrintScheduler&) = delete;

    // Starts the scheduler; the reason when it cannot be started, else empty.
    QString Start()
    {
        const QString root = m_dir.path();
        const QString server = QStringLiteral("Listen %1\nBrowsing No\nLogLevel warn\nDirtyCleanInterval 0\n"
                                              "PreserveJobFiles No\n<Location />\n  Order allow,deny\n  Allow all\n"
                                              "</Location>\n")
                                   .arg(Socket());
        const QString files = QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool\nCacheDir %1/cache\n"
                                             "StateDir %1/state\nErrorLog %1/error_log\nAccessLog %1/access_log\n"
                                             "PageLog %1/page_log\nPrintcap %1/printcap\nFileDevice Yes\n")
                                  .arg(root);
        if (!QDir(root).mkpath(QStringLiteral("spool")) || !Write(QStringLiteral("cupsd.conf"), server)
            || !Write(QStringLiteral("cups-files.conf"), files))
            return QStringLiteral("cannot write the scheduler's configuration in %1").arg(root);
        // The scheduler takes a while to listen; wait for its socket, not for a time.
        QFileSystemWatcher watcher({root});
        QEventLoop loop;
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
            if (QFileInfo::exists(Socket()))
                loop.quit();
        });
        QObject::connect(&m_process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(kRunMs, &loop, &QEventLoop::quit);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(Tool(QStringLiteral("cupsd")), {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                                                        QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
        if (!m_process.waitForStarted()) {
            return QStringLiteral("cupsd cannot be started (%1): scripts/install-deps.sh installs it")
                .arg(m_process.errorString());
        }
        if (!QFileInfo::exists(Socket()))
            loop.exec();
        if (m_process.state() != QProcess::Running || !QFileInfo::exists(Socket()))
            return QStringLiteral("cupsd did not come up (%1, status %2): %3 %4")
                .arg(m_process.state() == QProcess::Running ? QStringLiteral("running") : QStringLiteral("ended"))
                .arg(m_process.exitCode())
                .arg(QString::fromLocal8Bit(m_process.readAll()), Log());
        return {};
    }

    // A queue whose pages land in the file given, as a PDF on A4 paper; empty, or what went wrong.
    QString AddQueue(const QString& name, const QString& output)
    {
        const QString model = m_dir.filePath(QStringLiteral("pdf-file.ppd"));
        if (!QFileInfo::exists(model) && !Write(QStringLiteral("pdf-file.ppd"), QString::fromLatin1(kPdfPrinterModel)))
            return QStringLiteral("cannot write the printer's description");
        return Admin(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                                 QStringLiteral("file://") + output, QStringLiteral("-P"), model});
    }
    QString MakeDefault(const QString& name) { return Admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name}); }
    QString RejectJobs(const QString& name) { return Admin(QStringLiteral("cupsreject"), {name}); }

    // Waits until every job has been through its queue; false when one is still there.
    bool WaitUntilIdle()
    {
        // A job's spool file goes when the job ends: look again at every change of the spool.
        QFileSystemWatcher watcher({m_dir.filePath(QStringLiteral("spool"))});
        QEventLoop loop;
        auto idle = [this] { return Admin(QStringLiteral("lpstat"), {QStringLiteral("-o")}, true).isEmpty(); };
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
            if (idle())
                loop.quit();
        });
        QTimer::singleShot(kRunMs, &loop, &QEventLoop::quit);
        if (!idle())
            loop.exec();
        return idle();
    }

    // Where the print system's clients find this scheduler (CUPS_SERVER).
    QString Socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    QString Log() const
    {
        QFile log(m_dir.filePath(QStringLiteral("error_log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

private:
    // The print system's programs: the administrator's lie outside an ordinary user's path.
    static QString Tool(const QString& name)
    {
        const QString found = QStandardPaths::findExecutable(name);
        return found.isEmpty() ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                               : found;
    }

    bool Write(const QString& name, const QString& text)
    {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
    }

    // Runs a client of the print system against this scheduler: what it printed when output is
    // asked for, else empty or what went wrong.
    QString Admin(const QString& program, const QStringList& arguments, bool output = false)
    {
        const QString path = Tool(program);
        if (path.isEmpty())
            return QStringLiteral("%1 is not installed: scripts/install-deps.sh installs it").arg(program);
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(path, arguments);
        if (!process.waitForFinished(kRunMs) || process.exitStatus() != QProcess::NormalExit)
            return QStringLiteral("%1 did not end").arg(program);
        if (output)
            return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
        if (process.exitCode() != 0)
            return QStringLiteral("%1 %2: %3").arg(program, arguments.join(QLatin1Char(' ')),
                                                   QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of a PDF, its pages ended by form feeds.
QString PdfText(const QString& path)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!text.waitForFinished(kRunMs))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

// A file as it was, to see that a run left it alone.
struct FileState
{
    explicit FileState(const QString& path)
        : bytes(ReadAll(path)), modified(QFileInfo(path).lastModified()), exists(QFileInfo::exists(path))
    {
    }
    bool operator==(const FileState&) const = default;
    QByteArray bytes;
    QDateTime modified;
    bool exists;
};

class CommandLinePrint : public CleanProfileTest
{
protected:
    static constexpr const char* kOffice = "Office";
    static constexpr const char* kClosed = "Closed";

    static void SetUpTestSuite()
    {
        s_scheduler = new PrintScheduler;
        s_startError = s_scheduler->Start();
        s_outputs = new QTemporaryDir;
        // The counts this process makes see the queues the program prints to.
        qputenv("CUPS_SERVER", s_scheduler->Socket().toLocal8Bit());
        if (s_startError.isEmpty())
            s_startError = s_scheduler->AddQueue(QString::fromLatin1(kOffice), OutputOf(kOffice));
        if (s_startError.isEmpty())
            s_startError = s_scheduler->AddQueue(QString::fromLatin1(kClosed), OutputOf(kClosed));
        if (s_startError.isEmpty())
            s_startError = s_scheduler->RejectJobs(QString::fromLatin1(kClosed));
    }

    static void TearDownTestSuite()
    {
        delete s_scheduler;
        s_scheduler = nullptr;
        delete s_outputs;
        s_outputs = nullptr;
    }

    void SetUp() override
    {
        CleanProfileTest::SetUp();
        // No scheduler, no test: a machine without the print system fails here, it does not pass.
        ASSERT_TRUE(s_startError.isEmpty()) << s_startError.toStdString() << "\n" << s_scheduler->Log().toStdString();
    }

    static QString OutputOf(const char* queue) { return s_outputs->filePath(QString::fromLatin1(queue) + QStringLiteral(".pdf")); }

    // A document with the default unit, saved at path.
    CMiraDoc& SaveDocument(const QString& path)
    {
        m_doc = std::make_unique<CMiraDoc>(m_profile);
        m_doc->OnNewDocument();
        m_doc->CreateUnit(1, TRUE);
        EXPECT_EQ(m_doc->OnSaveDocument(path), CMiraDoc::FileResult::Ok);
        return *m_doc;
    }

    // The pages the print job gives the document on the queue's paper.
    int PagesOn(const char* queue)
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromLatin1(queue));
        EXPECT_FALSE(info.isNull()) << "this process does not see the queue " << queue;
        QPrinter printer(info, QPrinter::HighResolution);
        return m_doc->GetPrintJob().CountPages(m_doc.get(), printer);
    }

    // The program's environment: the test scheduler, a desktop in the language given, no printer
    // chosen by the user's environment.
    static QProcessEnvironment Desktop(bool japanese, const QString& server = s_scheduler->Socket())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "PRINTER", "LPDEST"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), japanese ? QStringLiteral("ja_JP.UTF-8") : QStringLiteral("en_US.UTF-8"));
        environment.insert(QStringLiteral("CUPS_SERVER"), server);
        return environment;
    }

    static std::unique_ptr<StartedProgram> Start(const QStringList& arguments, const QProcessEnvironment& environment)
    {
        return std::make_unique<StartedProgram>(QStringLiteral(Q5_APP_BINARY), arguments, environment);
    }
    static ProgramRun Program(const QStringList& arguments, const QProcessEnvironment& environment)
    {
        return Start(arguments, environment)->Finish();
    }

    // Checks that the queue's file holds every page of the document's print-out, numbered in order,
    // the summary of the file named first.
    void ExpectEveryPage(const char* queue, int pages, const QString& fileNameLine)
    {
        ASSERT_TRUE(s_scheduler->WaitUntilIdle()) << s_scheduler->Log().toStdString();
        const QString text = PdfText(OutputOf(queue));
        QStringList sheets = text.split(QLatin1Char('\f'));
        sheets.removeLast(); // after the last form feed
        ASSERT_EQ(sheets.size(), pages) << text.left(2000).toStdString();
        EXPECT_TRUE(sheets[0].contains(fileNameLine)) << sheets[0].toStdString();
        for (int page = 1; page <= pages; ++page) {
            const QRegularExpression footer(QStringLiteral("-\\s*%1\\s*-\\s*$").arg(page));
            EXPECT_TRUE(sheets[page - 1].trimmed().contains(footer)) << "page " << page << ":\n"
                                                                     << sheets[page - 1].right(300).toStdString();
        }
    }

    static inline PrintScheduler* s_scheduler = nullptr;
    static inline QTemporaryDir* s_outputs = nullptr;
    static inline QString s_startError;

    CBlockManagerFactory m_blockManagers;
    CProfile m_profile;
    std::unique_ptr<CMiraDoc> m_doc;
};

TEST_F(CommandLinePrint, PrintsEveryPageOnThePrinterNamed)
{
    const QString path = TempPath(QStringLiteral("show.q5t"));
    SaveDocument(path);
    const int pages = PagesOn(kOffice);
    ASSERT_GT(pages, 2); // the summary and several pages of the unit
    const FileState before(path);
    QFile::remove(OutputOf(kOffice));
    const ProgramRun run = Program({QStringLiteral("--print-to"), QString::fromLatin1(kOffice), path}, Desktop(false));
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    ExpectEveryPage(kOffice, pages, QStringLiteral("File name : show.q5t"));
    EXPECT_TRUE(FileState(path) == before);
}

// The desktop entry's Print action prints on the default printer, on a Japanese desktop and also
// where no display is at hand; the document neither connects to its unit nor asks for the
// administrator's password.
TEST_F(CommandLinePrint, TheDesktopEntrysPrintActionPrintsOnTheDefaultPrinterWithoutConnectingOrAskingTheAdministrator)
{
    // The unit the document would connect to by itself when opened in the window.
    const ListeningUnit unit;
    ASSERT_NE(unit.Port(), 0);
    m_profile.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Use Stream Socket"), 1);
    m_profile.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Socket IP Address"), 0x7F000001);
    m_profile.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("Socket Port Number"), unit.Port());
    m_profile.Sync();
    const QString path = TempPath(QStringLiteral("front of house.q5t"));
    CMiraDoc& doc = SaveDocument(path);
    doc.SetAutoConnection(TRUE);
    AdminPasswordBlock password;
    ASSERT_TRUE(CAdminPassword::Make(QByteArray("stage-left"), 16, password));
    doc.SetAdminPasswordBlock(-1, password);
    ASSERT_EQ(doc.OnSaveDocument(path), CMiraDoc::FileResult::Ok);
    const FileState before(path);
    ASSERT_TRUE(s_scheduler->MakeDefault(QString::fromLatin1(kOffice)).isEmpty());

    // The command of the installed entry's Print action, %f the document.
    QSettings entry(QStringLiteral(Q5_SOURCE_DIR "/res/q530.desktop"), QSettings::IniFormat);
    ASSERT_TRUE(entry.value(QStringLiteral("Desktop Entry/Actions")).toString().split(QLatin1Char(';')).contains(QStringLiteral("Print")));
    QStringList command = entry.value(QStringLiteral("Desktop Action Print/Exec")).toString().split(QLatin1Char(' '));
    ASSERT_EQ(command.size(), 3);
    EXPECT_EQ(command.takeFirst(), QStringLiteral("Q530"));
    ASSERT_EQ(command.last(), QStringLiteral("%f"));
    command.last() = path;

    QProcessEnvironment environment = Desktop(true);
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    QFile::remove(OutputOf(kOffice));
    const ProgramRun run = Program(command, environment);
    ASSERT_TRUE(run.ended) << "the print waited for someone";
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    // pdftotext loses the digit of the file name's extension drawn in the Japanese face.
    ExpectEveryPage(kOffice, PagesOn(kOffice), QStringLiteral("ファイル名 : front of house.q"));
    EXPECT_FALSE(unit.WasCalled()) << "the print connected to the unit";
    EXPECT_TRUE(FileState(path) == before);
}

TEST_F(CommandLinePrint, WhatCannotBePrintedIsToldAndTheFileStaysAsItWas)
{
    const QString good = TempPath(QStringLiteral("show.q5t"));
    SaveDocument(good);
    const QByteArray whole = ReadAll(good);
    auto write = [this](const QString& name, const QByteArray& bytes) {
        const QString path = TempPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    };
    const QString damaged = write(QStringLiteral("damaged.q5t"), whole.left(12));
    const QString notADocument = write(QStringLiteral("notes.q5t"), QByteArray("Monitor mix for the band\n"));
    CMiraDoc empty(m_profile);
    empty.OnNewDocument();
    const QString withoutUnit = TempPath(QStringLiteral("empty.q5t"));
    ASSERT_EQ(empty.OnSaveDocument(withoutUnit), CMiraDoc::FileResult::Ok);
    const QString missing = TempPath(QStringLiteral("missing.q5t"));

    // A scheduler with a printer but none of them the default, and none at all.
    PrintScheduler noDefault;
    ASSERT_TRUE(noDefault.Start().isEmpty()) << noDefault.Log().toStdString();
    ASSERT_TRUE(noDefault.AddQueue(QStringLiteral("Lobby"), TempPath(QStringLiteral("lobby.pdf"))).isEmpty());
    const QString nowhere = TempPath(QStringLiteral("no-scheduler.sock"));

    const QString office = QString::fromLatin1(kOffice);
    struct Case
    {
        const char* what;
        QStringList arguments;
        QString server;
        bool japanese;
        int status;
        QString message;
    };
    const QString scheduler = s_scheduler->Socket();
    const Case cases[] = {
        {"missing file", {QStringLiteral("--print-to"), office, missing}, scheduler, false, 1,
         QStringLiteral("Cannot open the file %1.").arg(missing)},
        {"damaged file", {QStringLiteral("--print-to"), office, damaged}, scheduler, false, 1,
         QStringLiteral("The file %1 has an unexpected format.").arg(damaged)},
        {"not a document", {QStringLiteral("--print"), notADocument}, scheduler, false, 1,
         QStringLiteral("The file %1 has an unexpected format.").arg(notADocument)},
        {"not a document, Japanese", {QStringLiteral("--print"), notADocument}, scheduler, true, 1,
         QStringLiteral("ファイル %1 の形式が正しくありません。").arg(notADocument)},
        {"document without a unit", {QStringLiteral("--print-to"), office, withoutUnit}, scheduler, false, 1,
         QStringLiteral("The document %1 holds no unit: there is nothing to print.").arg(withoutUnit)},
        {"unknown printer, Japanese", {QStringLiteral("--print-to"), QStringLiteral("Basement"), good}, scheduler, true,
         1, QStringLiteral("\"Basement\" という名前のプリンタはありません。\nプリンタ: ")},
        {"no default printer", {QStringLiteral("--print"), good}, noDefault.Socket(), false, 1,
         QStringLiteral("There is no printer.\nNone of the printers is the default one. Name one with --print-to: Lobby.")},
        // One spelling of the printer in a message, as the program's own "no printer" has it.
        {"no default printer, Japanese", {QStringLiteral("--print"), good}, noDefault.Socket(), true, 1,
         QStringLiteral("プリンタが見つかりません。\n既定のプリンタが設定されていません。--print-to で次のいずれかを指定してください: Lobby。")},
        {"no printer at all, Japanese", {QStringLiteral("--print"), good}, nowhere, true, 1,
         QStringLiteral("プリンタが見つかりません。")},
        {"a printer that takes no jobs", {QStringLiteral("--print-to"), QString::fromLatin1(kClosed), good}, scheduler,
         false, 1, QStringLiteral("The printer Closed did not take the print-out: ")},
        {"no file", {QStringLiteral("--print")}, scheduler, false, 2, QStringLiteral("Give one document to print")},
        {"two files", {QStringLiteral("--print"), good, damaged}, scheduler, false, 2,
         QStringLiteral("Give one document to print")},
    };
    const QStringList paths{good, damaged, notADocument, withoutUnit, missing};
    auto states = [&paths] {
        QList<FileState> files;
        for (const QString& path : paths)
            files.append(FileState(path));
        return files;
    };
    const QList<FileState> before = states();
    // The runs do not meet: they go side by side.
    std::vector<std::unique_ptr<StartedProgram>> started;
    for (const Case& c : cases)
        started.push_back(Start(c.arguments, Desktop(c.japanese, c.server)));
    for (std::size_t i = 0; i < started.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const ProgramRun run = started[i]->Finish();
        ASSERT_TRUE(run.ended) << "the program waited for someone";
        EXPECT_EQ(run.status, c.status) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.startsWith(QStringLiteral("Q530: ") + c.message)) << run.errors.toStdString();
    }
    EXPECT_TRUE(states() == before);
    EXPECT_FALSE(QFileInfo::exists(OutputOf(kClosed)));
}

} // namespace
