#include "CMiraApp.h"
#include "CAboutDlg.h"
#include "DesktopKeyboard.h"

#include "CAdminLogonDlg.h"
#include "CBlockProfileSettings.h"
#include "CCommandLinePrint.h"
#include "CCommLink.h"
#include "CHeldKeysAcrossModal.h"
#include "CMainFrame.h"
#include "CModalInFront.h"
#include "CProfile.h"
#include "CRecentFileList.h"
#include "CWaitLoopScope.h"
#include "CWholeTitleFilter.h"
#include "CommandIds.h"
#include "LinkSettings.h"
#include "UiHelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QSessionManager>
#include <QSplashScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

namespace {

CMiraApp* g_app = nullptr;

const QString kSettings = QStringLiteral("Settings");
const QString kDirectory = QStringLiteral("Directory");
// How many pages the print preview shows side by side; absent until the user has chosen.
const QString kPreviewPages = QStringLiteral("PreviewPages");

// Texts of the toolkit's own windows and menus that this program's translation words as the
// program does: the text fields' Redo as Edit > Redo, and the page set-up dialog (File > Print
// Setup, and the print preview's button that opens it) as the command that opens it, apart from
// File > Page Settings.
[[maybe_unused]] const char* const kToolkitTexts[] = {
    QT_TRANSLATE_NOOP("QLineEdit", "&Redo"),
    QT_TRANSLATE_NOOP("QWidgetTextControl", "&Redo"),
    QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Page Setup"),
    QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Page setup"),
};

QString WithSeparator(QString folder)
{
    AppendSeparator(folder, QChar('/'));
    return folder;
}

} // namespace

CMiraApp::CMiraApp(QObject* parent)
    : QObject(parent),
      m_profile(std::make_unique<CProfile>()),
      m_directoryProfile(std::make_unique<CProfile>(QString::fromLatin1(CProfile::kOrganisation), QStringLiteral("Mira"))),
      m_recentFiles(std::make_unique<CRecentFileList>(kRecentFileCount)),
      m_blockProfile(std::make_unique<CBlockProfileSettings>(*m_profile))
{
    g_app = this;
    // Documents can be handed over from the first turn of the event loop on, also while the
    // start-up itself waits (a logon, a connection).
    m_handedDocumentDue = new QTimer(this);
    m_handedDocumentDue->setSingleShot(true);
    m_handedDocumentDue->setInterval(0);
    connect(m_handedDocumentDue, &QTimer::timeout, this, &CMiraApp::OpenNextHandedDocument);
    // The editors' delay options persist in the program's settings.
    m_previousBlockProfile = SetBlockProfile(m_blockProfile.get());
}

CMiraApp::~CMiraApp()
{
    StopHeartbeat();
    m_frame.reset();
    m_document.reset();
    if (GetBlockProfile() == m_blockProfile.get())
        SetBlockProfile(m_previousBlockProfile);
    for (QTranslator* translator : m_translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    if (g_app == this)
        g_app = nullptr;
}

CMiraApp* CMiraApp::Instance() { return g_app; }

QString CMiraApp::ApplicationTitle() { return QString::fromLatin1(CProfile::kApplication); }

void CMiraApp::InstallTranslators()
{
    // The user interface follows the system's language; English needs no translator.
    const QLocale locale;
    auto install = [this, &locale](const QString& name, const QString& folder) {
        auto* translator = new QTranslator;
        if (translator->load(locale, name, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            m_translators.append(translator);
        } else {
            delete translator;
        }
    };
    // The toolkit's texts first, ours after them: the last translator installed is asked first,
    // so the few toolkit texts this program words its own way (kToolkitTexts) read as ours.
    install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    install(QStringLiteral("q530"), QStringLiteral(":/i18n"));
}

void CMiraApp::ParseCommandLine(const QStringList& arguments)
{
    // The standard document command line: the first argument that is no option names the
    // document to open. "--connect=a.b.c.d:port" (or "--connect a.b.c.d:port") names the unit
    // to work with in this run.
    static const QString connect = QStringLiteral("--connect");
    m_fileToOpen.clear();
    m_unitAddress.clear();
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == connect && i + 1 < arguments.size()) {
            m_unitAddress = arguments[++i];
            continue;
        }
        if (argument.startsWith(connect + QLatin1Char('='))) {
            m_unitAddress = argument.mid(connect.size() + 1);
            continue;
        }
        if (argument.startsWith(QLatin1Char('-')) || !m_fileToOpen.isEmpty())
            continue;
        // Resolved against the folder the program was started in, before start-up moves on.
        m_fileToOpen = QFileInfo(argument).absoluteFilePath();
    }
}

bool CMiraApp::TakeGivenUnitAddress()
{
    if (m_unitAddress.isEmpty())
        return false;
    DWORD address = 0;
    int port = 0;
    if (!ParseSocketAddress(m_unitAddress.toStdString(), &address, &port)) {
        ShowError(tr("The unit address \"%1\" is not valid. Give it as --connect=a.b.c.d:port, for example "
                     "--connect=127.0.0.1:10530.")
                      .arg(m_unitAddress));
        return false;
    }
    m_document->SetSessionSocket(address, port);
    return true;
}

void CMiraApp::ConnectGivenUnit()
{
    // Once the window shows: Connect for a document with a unit, Bulk receiving otherwise (a
    // document that connects by itself when opened is on line already).
    QTimer::singleShot(0, this, [this] {
        if (m_frame && !m_document->IsOnline())
            m_frame->OnCommand(m_document->HasUnit() ? ID_COMM_CONNECT : ID_COMM_BULK_RECEIVE);
    });
}

BOOL CMiraApp::InitInstance(const QStringList& arguments)
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(CProfile::kOrganisation));
    QCoreApplication::setApplicationName(ApplicationTitle());
    QCoreApplication::setApplicationVersion(QStringLiteral(Q5_VERSION_TEXT));
    QGuiApplication::setDesktopFileName(QStringLiteral("q530"));
    InstallTranslators();
    qApp->installEventFilter(new CWholeTitleFilter(this));
    qApp->installEventFilter(new CModalInFront(this));
    InstallDesktopKeyboard();
    qApp->installEventFilter(new CHeldKeysAcrossModal(this));

    // Taken before the working folder changes: the document's name is the shell's.
    const std::optional<CCommandLinePrint> print = CCommandLinePrint::FromArguments(arguments);
    ParseCommandLine(arguments);
    m_recentFiles->ReadList(*m_profile);
    SetPreviewPages(m_profile->GetProfileInt(kSettings, kPreviewPages, 1));
    ExchangeDirectorySettings(TRUE);
    QDir::setCurrent(m_currentDir);
    m_levelMonitorShown = m_profile->GetProfileInt(kSettings, QStringLiteral("ShowLevelMonitor"), 1);

    m_document = std::make_unique<CMiraDoc>(*m_profile);
    m_document->SetAppSettings(this);
    if (print) {
        // Printed without a window, and the program ends; the document opened joins the recent files.
        m_exitStatusOfStartUp = print->Run(*m_document, [this](CMiraDoc::FileResult result, const QString& path) {
            return FileResultText(result, path, FileOrigin::CommandLine);
        });
        if (!m_document->GetPathName().isEmpty())
            AddToRecentFiles(m_document->GetPathName());
        return FALSE;
    }
    m_frame = std::make_unique<CMainFrame>(*this, *m_document, m_splashEnabled);
    m_idlePass = new QTimer(this);
    m_idlePass->setSingleShot(true);
    m_idlePass->setInterval(0);
    connect(m_idlePass, &QTimer::timeout, this, &CMiraApp::RunScheduledIdlePass);
    connect(m_document.get(), &CMiraDoc::idleWanted, this, &CMiraApp::ScheduleIdlePass);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        // The save question only where the session manager lets the program ask; its Cancel
        // keeps the session.
        if (m_frame && !m_frame->OnQueryEndSession(session.allowsInteraction()))
            session.cancel();
    });

    m_document->OnNewDocument();
    // Before the document opens, so that one that connects by itself finds the unit there.
    const bool unitGiven = TakeGivenUnitAddress();
    // The document of the command line opens before the window shows; one that cannot be
    // opened has been reported and ends the start.
    if (!m_fileToOpen.isEmpty() && !OpenDocumentFile(m_fileToOpen, FileOrigin::CommandLine))
        return FALSE;
    m_frame->InitialBarLayout();
    m_frame->ShowMaximized();
    if (unitGiven)
        ConnectGivenUnit();
    if (!IsHeartbeatRunning())
        StartHeartbeat();
    return TRUE;
}

int CMiraApp::ExitInstance()
{
    StopHeartbeat();
    if (m_idlePass)
        m_idlePass->stop();
    m_profile->WriteProfileInt(kSettings, QStringLiteral("ShowLevelMonitor"), m_levelMonitorShown);
    ExchangeDirectorySettings(FALSE);
    m_recentFiles->WriteList(*m_profile);
    m_profile->WriteProfileInt(kSettings, kPreviewPages, m_previewPages);
    m_profile->Sync();
    return 0;
}

BOOL CMiraApp::OnIdle(long count)
{
    if (count == -1) {
        // The session is ending: no more pauses between heartbeats.
        m_fast = true;
        if (m_heartbeat)
            m_heartbeat->setInterval(0);
        count = 0;
    }
    // A document handed over while the program was busy opens from the first pass at rest.
    if (!m_handedDocuments.isEmpty())
        m_handedDocumentDue->start();
    // The framework's idle pass: the commands' states first, then the document's idle handler.
    if (m_frame)
        m_frame->OnIdleUpdateCmdUI();
    if (m_document)
        m_document->OnIdle();
    return FALSE;
}

BOOL CMiraApp::StartHeartbeat()
{
    if (m_heartbeat)
        return TRUE;
    m_fast = false;
    m_heartbeat = new QTimer(this);
    m_heartbeat->setInterval(kHeartbeatMs);
    connect(m_heartbeat, &QTimer::timeout, this, &CMiraApp::OnHeartbeat);
    m_heartbeat->start();
    return TRUE;
}

void CMiraApp::StopHeartbeat()
{
    delete m_heartbeat;
    m_heartbeat = nullptr;
}

bool CMiraApp::IsHeartbeatRunning() const { return m_heartbeat != nullptr; }

void CMiraApp::OnHeartbeat()
{
    if (m_frame)
        m_frame->OnHeartbeat(CWaitLoopScope::Depth() > 0);
    else
        OnIdle(0);
}

void CMiraApp::ScheduleIdlePass()
{
    if (m_idlePass && !m_idlePass->isActive())
        m_idlePass->start();
}

void CMiraApp::RunScheduledIdlePass()
{
    if (m_document)
        m_document->DeliverLinkPosts();
    if (m_frame)
        m_frame->OnLinkNews(CWaitLoopScope::Depth() > 0);
    else
        OnIdle(0);
}

void CMiraApp::ShowError(const QString& text)
{
    if (m_messageSink) {
        m_messageSink(text);
        return;
    }
    QMessageBox::warning(MessageBoxParent(m_frame.get()), ApplicationTitle(), text);
}

QString CMiraApp::FileResultText(CMiraDoc::FileResult result, const QString& path, FileOrigin origin) const
{
    const QString name = QDir::toNativeSeparators(path);
    switch (result) {
    case CMiraDoc::FileResult::Ok:
    case CMiraDoc::FileResult::Cancelled:
        return QString();
    case CMiraDoc::FileResult::CannotOpen:
        return tr("Cannot open the file %1.").arg(name);
    case CMiraDoc::FileResult::CannotWrite:
        return tr("Cannot save the file %1. The file on disk was left as it was.").arg(name);
    case CMiraDoc::FileResult::UnexpectedFormat:
        // The window's own message for a file of another kind does not name it.
        return origin == FileOrigin::CommandLine ? tr("The file %1 has an unexpected format.").arg(name)
                                                 : tr("Unexpected file format.");
    case CMiraDoc::FileResult::UnsupportedVersion:
        return tr("The file %1 was written by a version of the program that this one does not know.").arg(name);
    case CMiraDoc::FileResult::Truncated:
        return tr("The file %1 is incomplete: it ends in the middle of the data.").arg(name);
    }
    return QString();
}

void CMiraApp::AddToRecentFiles(const QString& path)
{
    m_recentFiles->Add(path);
    m_recentFiles->WriteList(*m_profile);
    emit recentFilesChanged();
}

CMiraDoc* CMiraApp::OpenDocumentFile(const QString& path, FileOrigin origin)
{
    if (!m_document)
        return nullptr;
    const CMiraDoc::FileResult result = m_document->OnOpenDocument(path);
    if (result != CMiraDoc::FileResult::Ok) {
        ShowError(FileResultText(result, path, origin));
        if (result == CMiraDoc::FileResult::CannotOpen && !QFileInfo::exists(path)) {
            const int index = static_cast<int>(m_recentFiles->Paths().indexOf(QFileInfo(path).absoluteFilePath()));
            if (index >= 0) {
                m_recentFiles->Remove(index);
                m_recentFiles->WriteList(*m_profile);
                emit recentFilesChanged();
            }
        }
        return nullptr;
    }
    AddToRecentFiles(path);
    if (!IsHeartbeatRunning())
        StartHeartbeat();
    // The administrator logon, and the automatic connection; the splash would hide their windows.
    auto closeSplash = [this] {
        if (m_frame && m_frame->Splash())
            m_frame->Splash()->close();
    };
    if (m_document->HasAdminPassword())
        closeSplash();
    CAdminLogonDlg::Logon(*m_document, MessageBoxParent(m_frame.get()), [this](const QString& text) { ShowError(text); });
    if (m_frame)
        m_frame->OnIdleUpdateCmdUI();
    if (m_frame && m_document->GetAutoConnection() && !m_document->IsOnline()) {
        closeSplash();
        m_document->AutoConnect();
    }
    return m_document.get();
}

BOOL CMiraApp::NewDocument()
{
    if (!m_document || !SaveModified())
        return FALSE;
    return m_document->OnNewDocument();
}

BOOL CMiraApp::SaveDocumentAs(const QString& path)
{
    const CMiraDoc::FileResult result = m_document->OnSaveDocument(path);
    if (result == CMiraDoc::FileResult::Cancelled)
        return FALSE;
    if (result != CMiraDoc::FileResult::Ok) {
        ShowError(FileResultText(result, path));
        return FALSE;
    }
    AddToRecentFiles(path);
    return TRUE;
}

BOOL CMiraApp::SaveDocument()
{
    if (!m_document)
        return FALSE;
    if (m_document->GetPathName().isEmpty()) {
        OnFileSaveAs();
        return !m_document->IsModified();
    }
    return SaveDocumentAs(m_document->GetPathName());
}

void CMiraApp::OnFileSaveAs()
{
    QString suggested = m_document->GetPathName();
    if (suggested.isEmpty())
        suggested = QDir(QDir::currentPath()).filePath(m_document->GetTitle() + QStringLiteral(".q5t"));
    // Both document dialogs offer the document type and every file. A name typed without an
    // extension gets the document's from the dialog itself, before it asks about replacing a
    // file, so that the file asked about is the file written.
    QFileDialog dialog(m_frame.get(), tr("Save As"), QString(), tr("Q530 Files(*.q5t);;All Files (*)"));
    dialog.setObjectName(QStringLiteral("SaveAsDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("q5t"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // The next file dialog starts where this one ended; the folder is kept at exit.
    QDir::setCurrent(QFileInfo(path).absolutePath());
    SaveDocumentAs(path);
}

void CMiraApp::OnFileOpen()
{
    // The file first: the questions about the document now open come only once there is a
    // file to open in its place, so that a Cancel in the dialog leaves everything as it was.
    const QString path = QFileDialog::getOpenFileName(m_frame.get(), tr("Open"), QDir::currentPath(),
                                                      tr("Q530 Files(*.q5t);;All Files (*)"));
    if (path.isEmpty())
        return;
    // The next file dialog starts where this one ended, in this session and (kept at exit) the
    // next.
    QDir::setCurrent(QFileInfo(path).absolutePath());
    if (SaveModified())
        OpenDocumentFile(path);
}

void CMiraApp::OpenHandedDocument(const QString& path)
{
    m_handedDocuments.append(path);
    BringToFront();
    m_handedDocumentDue->start();
}

void CMiraApp::BringToFront()
{
    if (!m_frame)
        return;
    if (m_frame->isMinimized())
        m_frame->setWindowState(m_frame->windowState() & ~Qt::WindowMinimized);
    m_frame->raise();
    m_frame->activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

bool CMiraApp::IsAtRest() const
{
    return m_frame && m_frame->isVisible() && m_frame->isEnabled() && !m_openingHandedDocument
        && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()
        && CWaitLoopScope::Depth() == 0 && !m_document->GetLink().IsInStep();
}

void CMiraApp::OpenNextHandedDocument()
{
    // Busy: the next idle pass tries again.
    if (m_handedDocuments.isEmpty() || !IsAtRest())
        return;
    const QString path = m_handedDocuments.takeFirst();
    {
        const QScopedValueRollback<bool> opening(m_openingHandedDocument, true);
        if (SaveModified())
            OpenDocumentFile(path, FileOrigin::CommandLine);
    }
    if (!m_handedDocuments.isEmpty())
        m_handedDocumentDue->start();
}

BOOL CMiraApp::SaveModified()
{
    if (!m_document)
        return TRUE;
    if (m_document->IsOnline() && !m_document->CheckEditedBuffer())
        return FALSE;
    if (!m_document->IsModified())
        return TRUE;
    const QString question = tr("Save changes to %1?").arg(m_document->GetTitle());
    const auto answer = QMessageBox::question(MessageBoxParent(m_frame.get()), ApplicationTitle(), question,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return FALSE;
    if (answer == QMessageBox::No)
        return TRUE;
    return SaveDocument();
}

void CMiraApp::OnAppAbout()
{
    CAboutDlg about(m_frame.get());
    about.exec();
}

QString CMiraApp::DataFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/q530");
}

void CMiraApp::ExchangeDirectorySettings(BOOL read)
{
    CProfile& store = *m_directoryProfile;
    const QString templateEntry = QStringLiteral("Template");
    if (!read) {
        m_currentDir = QDir::currentPath();
        store.WriteProfileString(kDirectory, QStringLiteral("Password"), m_passwordDir);
        store.WriteProfileString(kDirectory, QStringLiteral("Import Files"), m_importDir);
        store.WriteProfileString(kDirectory, QStringLiteral("Current"), m_currentDir);
        // Both template folders share the one value: the crossover folder is the one both start
        // from next time.
        store.WriteProfileString(kDirectory, templateEntry, m_xoverTemplateDir);
        store.Sync();
        return;
    }
    int found = 0;
    auto readEntry = [&](const QString& entry, QString& folder) {
        if (store.Contains(kDirectory, entry)) {
            folder = store.GetProfileString(kDirectory, entry);
            ++found;
        }
    };
    readEntry(QStringLiteral("Password"), m_passwordDir);
    readEntry(QStringLiteral("Current"), m_currentDir);
    readEntry(QStringLiteral("Import Files"), m_importDir);
    readEntry(templateEntry, m_templateDir);
    readEntry(templateEntry, m_xoverTemplateDir);
    if (found == 5)
        return;

    // First start (or a damaged profile): defaults in the user's own folders.
    if (m_passwordDir.isEmpty())
        m_passwordDir = WithSeparator(QFileInfo(m_profile->FileName()).absolutePath());
    if (m_currentDir.isEmpty())
        m_currentDir = WithSeparator(QDir::homePath());
    if (m_templateDir.isEmpty()) {
        m_templateDir = WithSeparator(DataFolder() + QStringLiteral("/Template"));
        QDir().mkpath(m_templateDir);
    }
    if (m_xoverTemplateDir.isEmpty())
        m_xoverTemplateDir = m_templateDir;
}

namespace {
QString FolderOrCurrent(const QString& folder) { return folder.isEmpty() ? QDir::currentPath() : folder; }
} // namespace

QString CMiraApp::GetImportDir() const { return FolderOrCurrent(m_importDir); }
QString CMiraApp::GetTemplateDir() const { return FolderOrCurrent(m_templateDir); }
QString CMiraApp::GetXoverTemplateDir() const { return FolderOrCurrent(m_xoverTemplateDir); }

void CMiraApp::SetImportDir(const QString& folder)
{
    if (folder == m_importDir)
        return;
    m_importDir = folder;
    ExchangeDirectorySettings(FALSE);
}

void CMiraApp::SetTemplateDir(const QString& folder)
{
    if (folder == m_templateDir)
        return;
    m_templateDir = folder;
    ExchangeDirectorySettings(FALSE);
}

void CMiraApp::SetXoverTemplateDir(const QString& folder)
{
    if (folder == m_xoverTemplateDir)
        return;
    m_xoverTemplateDir = folder;
    ExchangeDirectorySettings(FALSE);
}

namespace {
const char* MarginEntry(int side)
{
    switch (side) {
    case 0: return "Left Margin";
    case 1: return "Top Margin";
    case 3: return "Bottom Margin";
    default: return nullptr; // the right margin has no setting
    }
}
constexpr int kDefaultMargin = 12;
} // namespace

int CMiraApp::GetMargin(int side) const
{
    const char* entry = MarginEntry(side);
    return entry ? m_profile->GetProfileInt(kSettings, QString::fromLatin1(entry), kDefaultMargin) : kDefaultMargin;
}

void CMiraApp::SetMargin(int side, int millimetres)
{
    if (const char* entry = MarginEntry(side))
        m_profile->WriteProfileInt(kSettings, QString::fromLatin1(entry), millimetres);
}

void CMiraApp::SetPreviewPages(int pages)
{
    m_previewPages = pages == 2 ? 2 : 1;
}

BOOL CMiraApp::IsAnyDocumentOnline() const
{
    return m_document && m_document->IsOnline();
}
