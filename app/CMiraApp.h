#pragma once
#include "CMiraDoc.h"
#include "IAppSettings.h"
#include "WinTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CBlockProfileSettings;
class CMainFrame;
class CProfile;
class IBlockProfile;
class CRecentFileList;
class QTimer;
class QTranslator;

// The application object: start-up and exit, the profile and folder settings, the document
// and its main frame, the file commands and the heartbeat that keeps the document's idle
// processing (and with it the link) running about every 100 ms without user input.
class CMiraApp : public QObject, public IAppSettings
{
    Q_OBJECT

public:
    static constexpr int kHeartbeatMs = 100;
    static constexpr int kSplashMs = 3000;

    explicit CMiraApp(QObject* parent = nullptr);
    ~CMiraApp() override;

    // The one application object (null before it is built and after it is gone).
    static CMiraApp* Instance();

    // Start-up; arguments as on the command line, without the program name. FALSE ends the
    // program with ExitStatusOfStartUp().
    BOOL InitInstance(const QStringList& arguments);
    // 1 after a start that failed; after a print from the command line, how the print went.
    int ExitStatusOfStartUp() const { return m_exitStatusOfStartUp; }
    int ExitInstance();
    // One idle pass (the document's idle handler and the command states). -1 is the shut-down
    // path: from then on heartbeats follow without pause.
    BOOL OnIdle(long count);

    // Where a file to open came from: chosen in one of the program's windows, or named on a
    // command line (this start's or one handed over by a later start), where the user sees no
    // file name unless the message gives it.
    enum class FileOrigin { ChosenInWindow, CommandLine };
    // File commands. OpenDocumentFile reports a failure to the user and answers null.
    CMiraDoc* OpenDocumentFile(const QString& path, FileOrigin origin = FileOrigin::ChosenInWindow);
    BOOL NewDocument();
    BOOL SaveDocument();
    BOOL SaveDocumentAs(const QString& path);
    // Asks about unsaved changes; FALSE when the user cancels.
    BOOL SaveModified();
    void OnFileOpen();
    void OnFileSaveAs();
    void OnAppAbout();
    // A document the desktop hands over while the program runs (a later start, the file
    // manager): the window comes to the front, and the document opens as a file chosen in
    // File > Open does (the questions about the edits, the open, the logon, the automatic
    // connection) once the program is at rest: never inside a dialog, a menu or a wait.
    void OpenHandedDocument(const QString& path);
    // The main window to the front, restored when minimised; a dialog of its own stays over it.
    void BringToFront();

    BOOL StartHeartbeat();
    void StopHeartbeat();
    bool IsHeartbeatRunning() const;
    // The heartbeat's own tick (also for tests that drive it by hand).
    void OnHeartbeat();
    // An idle pass once the events now waiting are handled, as the framework ran one whenever
    // its message queue ran empty; asked for by the document when the link has news. However
    // often it is asked for meanwhile, one pass runs.
    void ScheduleIdlePass();

    // Folder settings: read (TRUE) or write (FALSE).
    void ExchangeDirectorySettings(BOOL read);
    QString GetImportDir() const;
    void SetImportDir(const QString& folder);
    QString GetTemplateDir() const override;
    void SetTemplateDir(const QString& folder) override;
    QString GetXoverTemplateDir() const override;
    void SetXoverTemplateDir(const QString& folder) override;
    QString GetPasswordDir() const { return m_passwordDir; }
    QString GetCurrentDir() const { return m_currentDir; }

    int GetMargin(int side) const override;
    void SetMargin(int side, int millimetres) override;
    int GetPreviewPages() const override { return m_previewPages; }
    void SetPreviewPages(int pages) override;

    BOOL IsAnyDocumentOnline() const;

    CProfile& Profile() { return *m_profile; }
    CRecentFileList& RecentFiles() { return *m_recentFiles; }
    CMiraDoc* Document() const { return m_document.get(); }
    CMainFrame* MainFrame() const { return m_frame.get(); }

    // Display flags shared while the program runs.
    BOOL m_levelMonitorShown = 1;
    BOOL m_responseBarShown = 0;
    int m_qDisplayMode = 0;
    int m_fineFrequency = 0;
    int m_fineGain = 0;
    DWORD m_fileVersion = 0x30000;

    // Start-up options (tests turn the splash off).
    void SetSplashEnabled(bool enabled) { m_splashEnabled = enabled; }
    // Where error messages go; a message box unless replaced (tests record them).
    void SetMessageSink(std::function<void(const QString&)> sink) { m_messageSink = std::move(sink); }
    void ShowError(const QString& text);

    QString FileResultText(CMiraDoc::FileResult result, const QString& path,
                           FileOrigin origin = FileOrigin::ChosenInWindow) const;
    static QString ApplicationTitle();

signals:
    void recentFilesChanged();

private:
    void InstallTranslators();
    void ParseCommandLine(const QStringList& arguments);
    // The unit of "--connect": the document looks for it there in this run (false when none
    // or no valid address was given), and goes on line with it once the window shows.
    bool TakeGivenUnitAddress();
    void ConnectGivenUnit();
    void AddToRecentFiles(const QString& path);
    void RunScheduledIdlePass();
    // No dialog, menu, wait or other open of a handed document is under way.
    bool IsAtRest() const;
    void OpenNextHandedDocument();
    QString DataFolder() const;

    std::unique_ptr<CProfile> m_profile;
    std::unique_ptr<CProfile> m_directoryProfile;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::unique_ptr<CBlockProfileSettings> m_blockProfile;
    IBlockProfile* m_previousBlockProfile = nullptr;
    std::unique_ptr<CMiraDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    QTimer* m_heartbeat = nullptr;
    QTimer* m_idlePass = nullptr;
    QList<QTranslator*> m_translators;
    bool m_fast = false;
    bool m_splashEnabled = true;
    // Read at start and kept at exit, as the recent files are.
    int m_previewPages = 1;
    QString m_fileToOpen;
    int m_exitStatusOfStartUp = 1;
    QString m_unitAddress;
    QStringList m_handedDocuments;
    QTimer* m_handedDocumentDue = nullptr;
    bool m_openingHandedDocument = false;
    std::function<void(const QString&)> m_messageSink;

    QString m_currentDir;
    QString m_importDir;
    QString m_passwordDir;
    QString m_templateDir;
    QString m_xoverTemplateDir;
};
