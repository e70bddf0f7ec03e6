#pragma once
#include "CAdminPassword.h"
#include "CCommLamp.h"
#include "ConnectionMode.h"
#include "ILinkHost.h"
#include "ILinkSteps.h"
#include "IUnitDocument.h"
#include "PasteResult.h"
#include "WinTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CLinkJob;
class CCommLink;
class CLinkWaker;
class CConfigSheet;
class CDocPrintJob;
class CPageWriter;
class CDataMan;
class CDev0853;
class CDeviceMan;
class ILinkPrompts;
class IClipboardData;
class IAppSettings;
class IConfigSheetHost;
class IMemoryPrompts;
class IOnlinePrompts;
class CProfile;
class CRecentFileList;
class QTimer;

// The communication settings a document carries for its unit (serial connect mode, port and
// speed index, answer time-out in seconds). Values from a file are range-checked before they
// can reach the link; one out of range falls back to its default.
struct CommSettingsValues
{
    int connectMode = 0; // 0 AUTO, 1 MANUAL
    int portIndex = 0;   // COM number - 1, 0-255
    int speedIndex = 0;  // 0-3: 115200, 38400, 19200, 9600
    int timeout = 1;     // 0-60 s, 0 = no limit

    static CommSettingsValues FromProfile(const CProfile& profile);
    // Each field checked on its own; returns whether all were in range.
    bool Sanitise();
};

// The single document: one unit slot, the link state, the histories and the file.
// The unit array and the file framing come from the model (CDeviceArray, CDocumentFile).
class CMiraDoc : public QObject, public IUnitDocument, public ILinkHost, public ILinkSteps
{
    Q_OBJECT

public:
    enum class FileResult
    {
        Ok,
        Cancelled,          // the user stopped it (edited-data question)
        CannotOpen,         // the file cannot be read
        CannotWrite,        // the new file could not be written or put in place
        UnexpectedFormat,   // wrong magic, class name or count: not a document of ours
        UnsupportedVersion, // a version this program does not know
        Truncated,          // the file ends in the middle of the data
    };

    explicit CMiraDoc(CProfile& profile, QObject* parent = nullptr);
    ~CMiraDoc() override;

    // The program's settings, which the document hands to the configuration sheet and the print
    // job it makes; null (the defaults) unless the application gives them.
    void SetAppSettings(IAppSettings* settings) { m_appSettings = settings; }
    IAppSettings* AppSettings() const { return m_appSettings; }

    // File commands. A failed open leaves the document exactly as it was.
    BOOL OnNewDocument();
    FileResult OnOpenDocument(const QString& path);
    FileResult OnSaveDocument(const QString& path);
    void DeleteContents();

    // The bytes of the document file as it would be saved now, and the reverse.
    FileResult SaveToBytes(QByteArray& bytes);
    FileResult LoadFromBytes(const QByteArray& bytes);

    // Title, path and modified flag.
    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title);
    QString GetPathName() const { return m_pathName; }
    BOOL IsModified() const { return m_modified; }
    void SetModifiedFlag(BOOL modified = TRUE) override;

    // IUnitDocument: the views and the histories as the unit sees them.
    void SendToViews(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    CUndoHistory* GetUndoHistory() override;
    CUndoHistory* GetRedoHistory() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    // The unit (slot 0; unit IDs are 1-based), or null.
    CDeviceMan* GetUnit() const;
    BOOL HasUnit() const;
    // Puts a new unit into the empty slot and makes it the document's (owner, store registry,
    // views told, document modified). FALSE, and the unit deleted, when the slot is taken.
    // Creating the Q-530 unit with its defaults, pasting and the configuration sheet end here.
    BOOL InstallUnit(CDeviceMan* unit);
    // A new Q-530 unit into the empty slot (ID 1): with useDefaults its default layout, names
    // and the document's link settings; without, as the configuration sheet says (null when
    // the user cancels or its unit template cannot be read).
    CDev0853* CreateUnit(int id, BOOL useDefaults);
    // Removes the unit (the caller has asked the user); FALSE without one.
    BOOL DeleteUnit();
    BOOL IsUnitPresent(BOOL onlineToo) const;
    BOOL CanEditUnit() const;
    // A whole unit from the clipboard (data null) or a drop. Pasting into the empty slot makes
    // a new unit; into the unit's slot it replaces the unit's settings (the caller has asked
    // the user). Refused, with nothing changed, off the user's configuration rights, while a
    // stored memory is shown, while connected or without unit data. Damaged data leaves the
    // slot as it was (an empty slot stays empty) and empties the histories, as every paste the
    // user confirmed does.
    PasteResult CheckPasteUnit(const IClipboardData* data) const;
    BOOL CanPasteUnit(const IClipboardData* data) const;
    PasteResult PasteUnit(int slot, const IClipboardData* data);

    // State used by the frame and the bars.
    // The link to the unit is open.
    BOOL IsOnline() const override;
    // IUnitDocument: the unit's readings (meters, lamps) count only while the link is open.
    BOOL IsConnected() const override { return IsOnline(); }
    BOOL IsBufferEdited() const;
    // The feedback suppressor's status (system record 51) read from the unit now.
    int ReadFbsStatus() override;
    int GetCurrentMemory();
    int GetShownMemory() const;
    BOOL IsShowingStoredMemory() const { return GetShownMemory() != 0; }
    QString GetMemoryName(int memory) const;
    BOOL GetAutoConnection() const { return m_autoConnect; }
    void SetAutoConnection(BOOL on);
    // Right after a file was opened: connects (mode 1) when the document asks for it and the
    // link is not open yet; answers the connection's result, 0 when nothing was tried.
    int AutoConnect();
    int GetUserLevel() const override { return m_userLevel; }
    void SetUserLevel(int level);
    int GetRemoteChangeState() override { return m_remoteChangeState; }
    void SetRemoteChangeState(int state) override { m_remoteChangeState = state; }

    // --- security: restrictions and the administrator password (CMiraDocSecurity.cpp) ------
    // Restriction levels: 0 "Off", 1 "Low", 2 "Mid", 3 "High". A change is allowed when the user
    // level (GetUserLevel: 2 administrator, 0 operator after a cancelled logon) is at least the
    // restriction level, so "High" blocks the administrator too. Without a unit all pass.
    // Every command that changes a protected setting asks its check twice: in its update
    // handler (the command greys) and in its handler (a refused command does nothing):
    //   create, delete, reconfigure the unit; paste a whole unit  CanChangeUnitConfiguration
    //   crossover combination                                     CanChangeXoverCombination
    //   stereo links and fader groups                             CanChangeStereoLink
    //   names of the unit, channels and memories; crossfade times CanEditNames
    //   NOM attenuation of the automatic mixer                    CanEditNomAttenuation
    //   Store into a memory (0-15 = Memory 1-16)                  CanStoreMemory
    // Editors and the flow diagram ask the unit instead (CDeviceMan::CanChangeConfiguration,
    // CanChangeXoverCombination, CanChangeLinkAndGroups, CanChangeNames, CanStoreMemory): the
    // unit adds "not while a stored memory is shown" and "not while connected with the unit off
    // line". The automix NOM attenuation asks this document alone (through
    // CAutomixMan::CanEditNomAttenuation). A block's parameters follow the block's own
    // write-protect level: the unit's CanEditParameter(record).
    BOOL CanChangeUnitConfiguration() const override;
    BOOL CanChangeXoverCombination() const override;
    BOOL CanChangeStereoLink() const override;
    BOOL CanEditNames() const override;
    BOOL CanEditNomAttenuation() const override;
    BOOL CanStoreMemory(int memory) const override;
    // The unit's security words (slot -1 = the first unit; without a unit the getters answer
    // zeros and the setters do nothing). Protection word: bits 0-1 unit configuration, 2-3
    // crossover combination, 4-5 stereo links and fader groups, 6-7 naming, 8-9 NOM
    // attenuation. Store levels: one level per memory. None of them is sent to the unit.
    int GetProtectionWord(int slot = -1) const;
    void SetProtectionWord(int slot, int word);
    void GetStoreLevels(int slot, int levels[16]) const;
    void SetStoreLevels(int slot, const int levels[16]);
    AdminPasswordBlock GetAdminPasswordBlock(int slot = -1) const;
    void SetAdminPasswordBlock(int slot, const AdminPasswordBlock& block);
    BOOL HasAdminPassword() const;
    // Checks a typed password against the unit's block (constant time).
    CAdminPassword::Check CheckAdminPassword(const QString& password) const;

    // ILinkHost: what the link engine tells the document.
    void OnLinkLost() override;
    void PostToViews(int message) override;
    void PostRemoteChanges(const BYTE* list) override;
    // Hands what the link posted to the views and the main window now, in the order posted.
    // The idle pass that follows a post calls it first, so that the views have heard of every
    // answer before the link is polled again.
    void DeliverLinkPosts();
    // ILinkSteps: what the editors' gestures and timers ask of the link before a step.
    bool IsWaiting() const override;
    void AwaitAnswer() override;
    BOOL GetPollingFlag() const { return m_polling; }
    void SetPollingFlag(BOOL polling) { m_polling = polling; }
    const CommSettingsValues& GetCommSettings() const { return m_commSettings; }
    int GetPresetDateSwitch() const { return m_presetDateSwitch; }
    // The version of the document file last read (older layouts are converted on reading).
    DWORD GetFileVersion() const { return m_fileVersion; }

    CCommLamp& GetCommLamp() { return m_commLamp; }

    // Empties the undo and the redo history.
    void ClearUndoHistory();

    // FALSE means: stop what you were about to do (the user cancelled).
    BOOL CheckEditedBuffer();

    // --- memories, names, crossfades and undo (memory/CMiraDocMemory.cpp) ------------------
    // Memories 1-16. Recall answers 1 done, 0 cancelled, -1 done here but not sent to the unit.
    int RecallMemory(int memory, BOOL ask, BOOL send, BOOL notify);
    BOOL StoreMemory(int memory, BOOL ask, BOOL notify);
    // Shows a stored memory read-only in every editor; 0 shows the edit data again.
    void ShowMemory(int memory);
    // Makes memory the current one without recalling it (the connection run).
    BOOL SetCurrentMemoryNumber(int memory);
    // 0-15 for Memory 1-16, 128 for the last memory.
    int GetPowerOnMemory() const;
    BOOL SetPowerOnMemory(int value);
    void UpdateGroupRanges();
    BOOL CanUndo() const;
    BOOL CanRedo() const;
    void Undo();
    void Redo();
    // Names and crossfade times of memories 0-15 (tenths of a second).
    void SetMemoryName(int memory, const QString& name);
    int GetCrossfadeTime(int memory) const;
    void SetCrossfadeTime(int memory, int tenths);
    void SendNames();
    void SendMemoryAttributes();
    // What the names, memory names and crossfade dialogs hand back.
    void ApplyUnitNames(const QString& unitName, const QStringList& inputs, const QStringList& outputs);
    void ApplyMemoryNames(const QStringList& names);
    void ApplyCrossfadeTimes(const std::vector<int>& tenths);
    // Who answers the memory questions; null: the answers that keep the user's data.
    void SetMemoryPrompts(IMemoryPrompts* prompts) { m_memoryPrompts = prompts; }

    // One idle pass: the lamp and, while a session runs, one poll of the link.
    void OnIdle();

    // --- on line: port search, synchronisation, disconnect, link loss and read-back
    //     (app/online/: CMiraDocConnect.cpp, CMiraDocSync.cpp, CMiraDocCompare.cpp,
    //     CMiraDocTransfer.cpp, CMiraDocRestore.cpp, CMiraDocReflect.cpp) -----------------------
    CCommLink& GetLink();
    // The windows of a connection; null gives the silent ones of a document without a UI.
    void SetOnlinePrompts(IOnlinePrompts* prompts);
    void SetLinkPrompts(ILinkPrompts* prompts);
    // Where the port search finds the system's serial ports ("COMn" names).
    void SetSerialPortLister(std::function<std::vector<std::string>()> lister);
    void SetCommSettings(const CommSettingsValues& values);
    // "Comm Settings": before the dialog the unit's copy (system records 256-259) is what the
    // dialog shows; after OK the unit takes the values, the engine the answer time-out, and on
    // line the unit its time-out record. FALSE when that send failed.
    void TakeCommSettingsFromUnit();
    BOOL ApplyCommSettings(const CommSettingsValues& values);
    // A unit at a TCP/IP address for this run only (the command line's): the port search
    // looks there first; the saved settings stay as they are. Ended by the TCP/IP settings.
    void SetSessionSocket(DWORD address, int port);
    void EndSessionSocket();
    int GetCommPort() const { return m_commSettings.portIndex; }
    int GetCommSpeed() const { return m_commSettings.speedIndex; }
    int GetCommConnectMode() const { return m_commSettings.connectMode; }
    int GetCommTimeout(BOOL asSet) const;
    int GetConnectionMode() const { return m_connectionMode; }
    // IUnitDocument: no editor opens on a unit whose whole setup is being received.
    BOOL IsReceivingFromUnit() const override { return m_connectionMode == CONNECT_RECEIVE_ALL ? TRUE : FALSE; }
    DWORD GetUnitFirmwareVersion() const { return m_unitFirmwareVersion; }

    // Connection modes: 1 connect, 2 bulk transmission, 3 bulk receiving.
    int Connect(int mode);
    int SearchPort();
    int TryPort(const std::string& portName, int speedIndex);
    void ShowScanDialog();
    void CloseScanDialog();
    int RunConnection(int mode);
    int CheckFirmware();
    int CompareAllUnits();
    BOOL StartCompareUnit();
    int CompareUnit();
    int CompareEditData(BOOL* differs);
    int CompareNamesAndOptions(BOOL* differs);
    void GetModuleNameLists(std::vector<std::string>& pc, std::vector<std::string>& unit);
    BOOL CreateUnitForReceive();
    void ApplyTransferDirections();
    void MarkTransferDirections();
    BOOL ReceiveAll();
    BOOL ReceiveUnitData();
    BOOL SendAll();
    BOOL SendUnitData();
    BOOL SendEditData(BOOL unitAlreadyUpdating);
    BOOL SendCurrentMemory();
    BOOL SendMemoryNumber(int memory);
    BOOL SetTransferActive(int active);
    void NormalizeChannelLinks(int memory);
    void RestoreAfterFailedReceive();
    BOOL RestoreUnitBackup();
    BOOL SendMonitorUnits();
    BOOL Disconnect(BOOL silent);
    // The units the link monitors (the monitoring items "Unit ID=n", n 1-30, CMiraDocMonitor.cpp):
    // toggles unit n, sends the selection to the unit and tells the views.
    void ToggleMonitorUnit(int n);
    // Enabled while unit n answers on the link, checked while it is monitored.
    void UpdateMonitorUnit(int n, class CCmdUI& state);
    void ReflectRemoteChanges(const BYTE* list);
    int ReadMemoryEvent();
    int ReadChangedBlock(int block);
    // The change list the engine delivered last (block identifiers ended by 0xFF).
    const std::vector<BYTE>& GetChangeList() const;

    // --- configuration sheet: unit creation and configuration changes (config/CMiraDocConfig.cpp).
    //     Each takes the unit ID (1-based) and does nothing on an empty slot; TRUE when the
    //     user finished the sheet and the unit changed.
    void SetConfigSheetHost(IConfigSheetHost* host);
    BOOL ChangeXoverCombination(int id);
    BOOL ChangeAnalogDigital(int id);
    BOOL ChangeUnitConfiguration(int id);
    // The slopes of the crossover outputs alone (the sheet on its slope page).
    BOOL ChangeXoverSlopes(int id);

    // --- printing: the print job, the print area and the settings summary
    //     (app/print/CMiraDocPrint.cpp) -------------------------------------------------------------
    CDocPrintJob& GetPrintJob();
    // Asks for the print area unless the print came from the preview; FALSE cancels.
    BOOL PreparePrintArea();
    void SetPrintFromPreview(BOOL fromPreview) { m_printFromPreview = fromPreview; }
    // The summary block from the writer's position.
    BOOL PrintSummary(CPageWriter* writer);
    QString GetFileTimeText() const;
    QString GetUserLevelText() const;
    // field 0-4: the restriction level in bits 2 x field of the protection word.
    QString GetLevelText(int field) const;
    QString GetStoreLevelText(int memory) const;
    QString GetDspVersionText() const;
    QString GetCpuVersionText() const;
    QString GetPowerOnMemoryText() const;
    QString GetLockText() const;
    QString GetKeyLockText(int key) const;
    // "Off", "Low", "Mid" or "High" in the user's language: the one name of each restriction level.
    static QString GetLevelName(int level);

signals:
    void titleChanged(const QString& title);
    void modifiedChanged(bool modified);
    // An update hint to every view (UM_ hint number and the unit or null).
    void viewsUpdated(int hint, void* hintObject);
    // A message to the main window.
    void mainWindowMessage(unsigned message, quintptr wParam, qintptr lParam);
    // A message with its parameters to every view (SendToViews); viewsUpdated follows it.
    void viewMessage(unsigned message, quintptr wParam, qintptr lParam);
    // The link has news (bytes arrived, a poll row or the answer time-out fell due, a poll
    // answer reached the views): an idle pass should follow once the waiting events are handled.
    void idleWanted();

private:
    struct Contents;

    void ResetViews();
    void AttachUnit(CDeviceMan* unit);
    void ConnectStore(CDeviceMan* unit);
    void DisconnectStore(CDeviceMan* unit);
    void OnUnitAdded(CDeviceMan* unit);
    // The last steps of every new unit, the default one and the sheet's alike: the document's
    // link settings, the unit's start as new, and the views told.
    void AddNewUnit(CDev0853* unit);
    // The unit slot, the histories and the link seam (CMiraDocUnits.cpp).
    void InitUnits();
    void ReleaseUnits();
    void ClearUnits();
    void CreateHistories();
    BOOL IsUnitOnline() const;

    // The configuration sheet's side (config/CMiraDocConfig.cpp).
    CDev0853* GetDev(int id) const;
    CDev0853* CreateUnitFromSheet(int id);
    void FillSheet(CConfigSheet& sheet, const CDev0853& unit, bool withModules, bool withSlopes, bool toPage);
    int RunConfigSheet(CConfigSheet& sheet);
    void ReportConfigError(const QString& text);
    void ApplyXoverSheet(CDev0853& unit, const CConfigSheet& sheet);
    IConfigSheetHost* m_configHost = nullptr;

    std::unique_ptr<Contents> m_contents;

    // The link and the connection run (CMiraDocOnline.h).
    struct Online;
    std::unique_ptr<Online> m_online;
    void InitOnline();
    void ReleaseOnline();
    // The idle pass whose poll step saw no activity: what the engine's last result asks for.
    void ActOnLinkResult();
    // Asks for the next idle pass when the engine next has something due of its own accord.
    void ArmLinkDue();
    // Opens a job on the link (CLinkJob): whatever the job leaves of the link's mode and scope
    // and of the transfer memory is put back when the returned guard ends.
    [[nodiscard]] CLinkJob StartLinkJob();
    BOOL SendRecords(int scope);
    BOOL ReadRecords(int scope);
    void SetStatusRowState(int item, int state);
    void SetStatusUnitState(int state);
    void ProposeRow(int item, long long pc, long long unit);
    void SetUnitDirection(int direction);
    void NotifyOffline();
    void EndRun();
    int GoOnline();
    void RebuildUnitEditors();
    void DropUnitCreatedForReceive();

    CProfile& m_profile;
    IAppSettings* m_appSettings = nullptr;
    QString m_title;
    QString m_pathName;
    BOOL m_modified = FALSE;

    int m_currentMemory = -1;
    BOOL m_polling = FALSE;
    BOOL m_autoConnect = FALSE;
    int m_userLevel = 2;
    int m_connectionMode = CONNECT_NONE;
    int m_remoteChangeState = 2;
    int m_presetDateSwitch = 0;
    DWORD m_unitFirmwareVersion = 0x30000;
    DWORD m_fileVersion = 0x30000;
    CommSettingsValues m_commSettings;
    CCommLamp m_commLamp;
    // Made before the link's port and gone after it, so that no reader thread outlives it.
    std::unique_ptr<CLinkWaker> m_linkWaker;
    QTimer* m_linkDue = nullptr;
    // What the link posted and nobody has heard yet. A queue of our own on a zero-time timer
    // rather than queued calls: a post from the event loop's own thread then costs no wake-up
    // of the loop, which at the unit's pace is dozens a second.
    std::vector<std::function<void()>> m_linkPosts;
    QTimer* m_linkPostsDue = nullptr;
    void PostFromLink(std::function<void()> delivery);
    IMemoryPrompts* m_memoryPrompts = nullptr;
    // buttons and icon as the message box takes them.
    int AskMemoryQuestion(const QString& text, int buttons, int icon);

    // Printing.
    DWORD GetSystemValue(int record) const;
    std::shared_ptr<CDocPrintJob> m_printJob;
    BOOL m_printFromPreview = FALSE;
};
