#pragma once
#include "CTabViewBar.h"
#include "IMainWindowSink.h"
#include "WinTypes.h"

#include <functional>
#include <memory>

#include <QHash>
#include <QSet>

#include <QMainWindow>
#include <QPointer>

class CCmdUI;
class CMainMenu;
class CMemoryTabViewBar;
class CMiraApp;
class CMiraDoc;
class CMiraStatusBar;
class CMiraSubFrame;
class CMuteAllView;
class CLevelView;
class IEditorFrame;
class QDockWidget;
class QListWidget;
class QMenu;
class QPushButton;
class QSplashScreen;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;

// The main window: the client area (flow view with the "Contents View" and "Response View"
// tab bars), the four docking bars (unit, memory, level monitor, Mute All), the toolbar and
// the status bar. It routes the menu commands, keeps the bars in step with the document and
// turns the heartbeat into idle passes. Messages that the document, the link and the bars
// send it arrive through SendMessage, with the UM_ numbers of UserMessages.h.
class CMainFrame : public QMainWindow, public IMainWindowSink
{
    Q_OBJECT

public:
    CMainFrame(CMiraApp& app, CMiraDoc& document, bool showSplash);
    ~CMainFrame() override;

    // Docks the bars in their first places (once, at the end of start-up).
    void InitialBarLayout();
    void ShowMaximized();

    // A custom message; answers as its handler does (0 when nobody handles it). The model
    // reaches the frame the same way, through the installed main-window sink.
    std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) override;
    // Runs the heartbeat's idle pass (the commands' states, then the document's idle handler)
    // with the document's remote-change state forced to 2 unless it is 1, inside a wait loop
    // (nested) or not.
    void OnHeartbeat(bool nested);
    // Runs the document's idle handler for the link's news: plainly, or inside a wait loop in
    // the forced state as the heartbeat's pass.
    void OnLinkNews(bool nested);
    // The desktop session is ending: asks about unsaved changes where the session lets the
    // program ask (FALSE: the user keeps the session), then runs the heartbeat's pass without
    // pause from then on.
    BOOL OnQueryEndSession(bool mayAsk);
    // Enables and checks the commands after the document's state: the panes of the client
    // area answer first, then the command's own update handler.
    void OnIdleUpdateCmdUI();
    // Brings the commands' states up to date once the events now waiting are handled, between
    // two idle passes; what can change them calls it (CMainFrameIdle.cpp).
    void ScheduleCommandUpdate();
    // Runs a command: the panes of the client area first, then the registered handler.
    void OnCommand(int id);

    // Every command has a handler and an update handler that enables and checks it while the
    // program asks (no update handler: always enabled). Each feature registers its commands
    // once, in the constructor; a command nobody registered stays disabled.
    using CommandRun = std::function<void()>;
    using CommandUpdate = std::function<void(CCmdUI&)>;
    void AddCommand(int id, CommandRun run, CommandUpdate update = {});
    bool HasCommand(int id) const { return m_commands.contains(id); }
    // The command's state as the menus show it: the panes first, then its update handler.
    void GetCommandState(CCmdUI& state);

    // Pastes a whole unit into a slot (data null = the clipboard): asks the user first and
    // says why when the document refuses it (CMainFrameUnitPaste.cpp).
    void PasteUnit(int slot, const class IClipboardData* data);

    void RefreshMemoryBar();
    void RefreshRecentFiles();
    // The frame hands the keyboard on to its active view, as a frame window does: the view of
    // the frame the user last worked in (a flow view pane, a page of the unit bar, the memory
    // bar; the top pane at first). None while the bar that held it floats: the frame keeps it.
    void FocusActiveView();

    CMiraDoc* GetActiveDocument() const { return m_document; }
    CMainMenu& Menu() const { return *m_menu; }
    CMiraStatusBar* StatusBar() const { return m_statusBar; }
    class CPlugInBaseFrame* PlugIns() const;
    QToolBar* ToolBar() const { return m_toolBar; }
    QDockWidget* UnitBar() const { return m_unitBar; }
    QDockWidget* MemoryBar() const { return m_memoryBar; }
    QDockWidget* LevelMonitorBar() const { return m_levelMonitorBar; }
    QDockWidget* MuteAllBar() const { return m_muteAllBar; }
    CTabViewBar* GetContentsBar() const { return m_contentsBar; }
    CTabViewBar* GetResponseBar() const { return m_responseBar; }
    CMiraSubFrame* SubFrame() const { return m_subFrame; }
    QListWidget* MemoryList() const { return m_memoryList; }
    CMemoryTabViewBar* MemoryTabBar() const { return m_memoryTabBar; }
    QSplashScreen* Splash() const { return m_splash; }

    QMenu* createPopupMenu() override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Runs pass with the document's remote-change state forced to 2 unless it is 1, and puts
    // the state back after unless a change list set 1 meanwhile.
    void RunInForcedState(const std::function<void()>& pass);
    void CreateClient();
    QDockWidget* CreateBar(const QString& objectName, const QString& title, QWidget* content);
    void CreateBars();
    // The bars' contents, one function a bar.
    QDockWidget* CreateUnitBar();
    QWidget* CreateMemoryBarContent();
    CMuteAllView* CreateMuteAllBarContent();
    CLevelView* CreateLevelMonitorContent();
    void ShowSplash();
    void ConnectDocument();
    // Commands by feature; the online ones live in CMainFrameOnline.cpp.
    void RegisterFileCommands();
    void RegisterViewCommands();
    // "Paste from the Clipboard" goes to the unit views before anyone else (CMainFrameUnitPaste.cpp).
    void RegisterUnitPasteCommand();
    bool OfferToUnitViews(int id);
    bool UpdateFromUnitViews(CCmdUI& state);
    void RegisterOnlineCommands();
    // Print, preview, page and printer settings, PDF (app/print/CMainFramePrint.cpp).
    void RegisterPrintCommands();
    // The dormant plug-in host (app/plugin/CMainFramePlugIns.cpp).
    void AttachPlugInHost();
    std::shared_ptr<class CMainFramePlugIns> m_plugIns;
    // Options > Security Settings (CMainFrameSecurity.cpp).
    void RegisterSecurityCommands();
    // The flow view, the unit bar's pages and the link's monitoring choices (CMainFrameLayout.cpp).
    void CreateLayoutDocument();
    void RegisterLayoutCommands();
    // The diagram's pane activated last, and the unit element selected in it (or null). The
    // unit's commands act on that element and are refused without one.
    class CFlowView* ActiveFlowView() const;
    class CFlowWnd* SelectedFlowElement() const;
    static bool ActsOnSelectedUnit(int id);
    std::unique_ptr<class CLayoutDocument> m_layoutDocument;
    // Creating and reconfiguring the unit through the configuration sheet, unit templates
    // (CMainFrameConfig.cpp).
    void RegisterConfigCommands();
    void UpdateCommand(int id);
    // Connecting, transfers, disconnect and the link settings (CMainFrameOnline.cpp).
    void AttachOnlineDialogs();
    std::shared_ptr<class COnlineDialogs> m_onlineDialogs;
    void UpdateCaption();
    // The events after which the commands' states are brought up to date (CMainFrameIdle.cpp).
    void WatchForCommandChanges();
    static bool ChangesCommands(unsigned message);
    QTimer* m_commandUpdate = nullptr;
    bool m_updatingCommands = false;
    void OnViewHint(int hint, void* hintObject);
    void TrackActiveView();
    QWidget* PaneUnderPress(QWidget* pressed) const;
    QWidget* BarControlOfFrame(QWidget* focus) const;
    QPointer<QWidget> m_activeView;
    QObject* m_clickWatcher = nullptr;
    void SetBarShown(QWidget* bar, bool shown);
    void SaveWindowPlacement();

    // The bars' first places and sizes and where a bar floats to (CMainFrameBars.cpp).
    QDockWidget* DockBar(QDockWidget* bar);
    void FloatBar(QDockWidget* bar, bool floating);
    void SizeShownBar(QDockWidget* bar);
    void GiveLevelMonitorItsRoom();
    // A drag of a bar's separator, from the press to the release on the frame: one that moves
    // the level monitor's edge leaves its room to the user from then on.
    void WatchSeparatorDrag(const QEvent* event);
    QHash<QDockWidget*, QRect> m_floatingPlaces;
    QSet<QDockWidget*> m_barsSized;
    int m_levelHeightPressed = -1;
    bool m_levelRoomByUser = false;

    CMiraApp& m_app;
    CMiraDoc* m_document;
    CMainMenu* m_menu;
    CMiraStatusBar* m_statusBar;
    QToolBar* m_toolBar;
    CMiraSubFrame* m_subFrame = nullptr;
    IEditorFrame* m_previousEditorFrame = nullptr;
    QWidget* m_flowView = nullptr;
    CTabViewBar* m_contentsBar = nullptr;
    CTabViewBar* m_responseBar = nullptr;
    QDockWidget* m_unitBar = nullptr;
    QDockWidget* m_memoryBar = nullptr;
    QDockWidget* m_levelMonitorBar = nullptr;
    QDockWidget* m_muteAllBar = nullptr;
    QListWidget* m_memoryList = nullptr;
    QSplashScreen* m_splash = nullptr;

    // The memory bar, the memory and naming commands and their questions (memory/CMainFrameMemory.cpp).
    CMemoryTabViewBar* m_memoryTabBar = nullptr;
    std::shared_ptr<class IMemoryPrompts> m_memoryPrompts;
    void RegisterMemoryCommands();
    std::intptr_t OnMemoryBarMessage(unsigned message, std::uintptr_t wParam);
    void RunMemoryNamesDialog();
    void RunCrossfadeDialog();
    void RunUnitNamesDialog();
    void RunContactDialog(bool input);
    void RunProtectDialog();
    void RunVersionDialog();

    struct Command
    {
        CommandRun run;
        CommandUpdate update;
    };
    QHash<int, Command> m_commands;
};
