#include "CMainFrame.h"
#include "C3DTabViewBar.h"

#include "CCmdUI.h"
#include "CDeviceTreeTabView.h"
#include "CFlowView.h"
#include "CLayoutDocument.h"
#include "CMainMenu.h"
#include "CMemoryListBox.h"
#include "CMemorySelectView.h"
#include "CMemoryTabViewBar.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraStatusBar.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CLevelMonitorBar.h"
#include "CLevelView.h"
#include "CMuteAllView.h"
#include "CMuteAllViewBar.h"
#include "CProfile.h"
#include "CRecentFileList.h"
#include "CTabViewBar.h"
#include "CUnitTabView.h"
#include "CommandIds.h"
#include "UiHelpers.h"
#include "UserMessages.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSplashScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kSettings = QStringLiteral("Settings");

// The picture comes ready from the resources (tools/artwork); only the version line, in the
// user's language, is written on it here.
QPixmap SplashPicture()
{
    QPixmap picture(QStringLiteral(":/artwork/splash.png"));
    QPainter painter(&picture);
    painter.setPen(QColor(150, 165, 190));
    QFont font = GetSharedUIFont();
    font.setPixelSize(16);
    painter.setFont(font);
    painter.drawText(QRect(40, 110, 460, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     CMainFrame::tr("Version %1").arg(QStringLiteral(Q5_VERSION_TEXT)));
    return picture;
}

// Reports the user's clicks: each widget a button press lands on, and each widget a click
// gives the keyboard to.
class CClickWatcher : public QObject
{
public:
    CClickWatcher(QObject* parent, std::function<void(QWidget*)> onPress, std::function<void(QWidget*)> onFocus)
        : QObject(parent), m_onPress(std::move(onPress)), m_onFocus(std::move(onFocus))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_onPress(static_cast<QWidget*>(watched));
            break;
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                m_onFocus(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QWidget*)> m_onPress;
    std::function<void(QWidget*)> m_onFocus;
};

} // namespace

CMainFrame::CMainFrame(CMiraApp& app, CMiraDoc& document, bool showSplash)
    : m_app(app),
      m_document(&document),
      m_menu(new CMainMenu(this)),
      m_statusBar(new CMiraStatusBar(this)),
      m_toolBar(new QToolBar(tr("Toolbar"), this))
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(MakeApplicationIcon());
    if (showSplash)
        ShowSplash();
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setMovable(true);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    m_menu->Build(m_toolBar);
    connect(m_menu, &CMainMenu::commandTriggered, this, &CMainFrame::OnCommand);
    setStatusBar(m_statusBar);
    m_statusBar->SetDocument(m_document);
    CreateClient();
    CreateBars();
    TrackActiveView();
    RegisterFileCommands();
    RegisterViewCommands();
    RegisterUnitPasteCommand();
    RegisterOnlineCommands();
    RegisterConfigCommands();
    RegisterPrintCommands();
    AttachPlugInHost();
    RegisterSecurityCommands();
    RegisterMemoryCommands();
    RegisterLayoutCommands();
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    setAcceptDrops(true);
    ConnectDocument();
    connect(&m_app, &CMiraApp::recentFilesChanged, this, &CMainFrame::RefreshRecentFiles);
    SetMainWindowSink(this);
    RefreshRecentFiles();
    RefreshMemoryBar();
    UpdateCaption();
    WatchForCommandChanges();
    OnIdleUpdateCmdUI();
}

CMainFrame::~CMainFrame()
{
    // Nothing asks the frame about its views while they go.
    delete m_clickWatcher;
    // The bars outlive this body; their show and hide must not reach a half-destroyed frame.
    disconnect(m_contentsBar, nullptr, this, nullptr);
    disconnect(m_responseBar, nullptr, this, nullptr);
    // A memory name or time being typed ends with the window, unsaved, as it loses the keyboard.
    if (m_memoryTabBar)
        m_memoryTabBar->View()->ForgetFrame();
    if (GetEditorFrame() == m_subFrame)
        SetEditorFrame(m_previousEditorFrame);
    if (GetMainWindowSink() == this)
        SetMainWindowSink(nullptr);
    if (m_document)
        m_document->GetCommLamp().SetDisplay(nullptr);
    delete m_splash;
    // The views of the unit layout go before the document adapter they talk to.
    delete m_subFrame;
    delete m_unitBar;
}

void CMainFrame::ShowSplash()
{
    m_splash = new QSplashScreen(SplashPicture());
    m_splash->show();
    auto* closer = new QTimer(m_splash);
    closer->setSingleShot(true);
    closer->setInterval(CMiraApp::kSplashMs);
    connect(closer, &QTimer::timeout, m_splash, &QWidget::close);
    closer->start();
}

void CMainFrame::CreateClient()
{
    CreateLayoutDocument();
    CLayoutDocument* layout = m_layoutDocument.get();
    m_subFrame = new CMiraSubFrame([layout](QWidget* parent) { return new CFlowView(layout, parent); }, this);
    m_flowView = m_subFrame->GetSplitter()->GetPane(0);
    m_contentsBar = m_subFrame->GetContentsBar();
    m_responseBar = m_subFrame->GetResponseBar();
    // The editor pages hear the document through their bars, as the flow view hears it.
    m_contentsBar->AttachDocument(layout);
    m_responseBar->AttachDocument(layout);
    connect(m_contentsBar, &CTabViewBar::barShown, this, [this](bool shown) { SendMessage(UM_RESPONSEBARSHOWN, shown); });
    connect(m_responseBar, &CTabViewBar::barShown, this, [this](bool shown) { SendMessage(UM_RESPONSEBARSHOWN, shown); });
    setCentralWidget(m_subFrame);
    // The editors open their response views as the user last left the "Response View" bar.
    m_subFrame->SetResponseBarWish([this] { return m_app.m_responseBarShown != 0; });
    m_previousEditorFrame = SetEditorFrame(m_subFrame);
}

QDockWidget* CMainFrame::CreateBar(const QString& objectName, const QString& title, QWidget* content)
{
    auto* bar = new QDockWidget(title, this);
    bar->setObjectName(objectName);
    bar->setWidget(content);
    bar->setAllowedAreas(Qt::AllDockWidgetAreas);
    // No bar offers the frame's menu of bars on a right click.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    return DockBar(bar);
}

void CMainFrame::CreateBars()
{
    m_unitBar = DockBar(CreateUnitBar());
    m_memoryBar = CreateBar(QStringLiteral("MemoryBar"), tr("Memory View"), CreateMemoryBarContent());
    m_muteAllBar = DockBar(new CMuteAllViewBar(CreateMuteAllBarContent(), this));
    m_levelMonitorBar = DockBar(new CLevelMonitorBar(CreateLevelMonitorContent(), this));
}

QDockWidget* CMainFrame::CreateUnitBar()
{
    auto* bar = new C3DTabViewBar(this);
    bar->setAllowedAreas(Qt::AllDockWidgetAreas);
    bar->AddUnitPages(new CDeviceTreeTabView(m_layoutDocument.get()), new CUnitTabView(m_layoutDocument.get()));
    return bar;
}

QWidget* CMainFrame::CreateMemoryBarContent()
{
    m_memoryTabBar = new CMemoryTabViewBar(*m_document, this);
    m_memoryList = m_memoryTabBar->View()->List();
    return m_memoryTabBar;
}

CMuteAllView* CMainFrame::CreateMuteAllBarContent()
{
    return new CMuteAllView;
}

CLevelView* CMainFrame::CreateLevelMonitorContent()
{
    return new CLevelView(*m_document, m_app.Profile());
}

void CMainFrame::InitialBarLayout()
{
    // All on the left, at every start: the memory bar shown below the unit-view bar, the level
    // monitor below it and the Mute All bar last. The layout shows the memory bar and hides
    // none: the others come up with their View commands, the level monitor also with the link,
    // which a document opened from the command line may have brought up already.
    splitDockWidget(m_unitBar, m_memoryBar, Qt::Vertical);
    splitDockWidget(m_memoryBar, m_levelMonitorBar, Qt::Vertical);
    splitDockWidget(m_levelMonitorBar, m_muteAllBar, Qt::Vertical);
    m_memoryBar->show();
    resizeDocks({m_memoryBar}, {230}, Qt::Horizontal);
    resizeDocks({m_memoryBar}, {IsJapaneseUI() ? 400 : 380}, Qt::Vertical);
}

void CMainFrame::ShowMaximized()
{
    const QByteArray placement = m_app.Profile().GetProfileBinary(kSettings, QStringLiteral("MainWnd Pos"));
    if (placement.isEmpty() || !restoreGeometry(placement)) {
        // First start: a large window in the middle of the screen is what maximising undoes to.
        if (QScreen* where = screen()) {
            const QRect area = where->availableGeometry();
            resize(area.size() * 0.85);
            move(area.center() - rect().center());
        }
    }
    // The main window always opens maximised; the stored placement is what it restores to.
    showMaximized();
    // Without a window manager nothing maximises the window: fill the work area ourselves.
    if (!isMaximized() && screen())
        setGeometry(screen()->availableGeometry());
}

void CMainFrame::SaveWindowPlacement()
{
    m_app.Profile().WriteProfileBinary(kSettings, QStringLiteral("MainWnd Pos"), saveGeometry());
}

void CMainFrame::ConnectDocument()
{
    connect(m_document, &CMiraDoc::titleChanged, this, &CMainFrame::UpdateCaption);
    // A new title (new, opened or renamed document) fills the memory bar again.
    connect(m_document, &CMiraDoc::titleChanged, this, &CMainFrame::RefreshMemoryBar);
    // A change to the document marks nothing in the caption; it may enable commands.
    connect(m_document, &CMiraDoc::modifiedChanged, this, &CMainFrame::ScheduleCommandUpdate);
    connect(m_document, &CMiraDoc::viewsUpdated, this, &CMainFrame::OnViewHint);
    connect(m_document, &CMiraDoc::mainWindowMessage, this,
            [this](unsigned message, quintptr wParam, qintptr lParam) { SendMessage(message, wParam, lParam); });
    AttachOnlineDialogs();
}

void CMainFrame::TrackActiveView()
{
    m_activeView = m_flowView;
    // A click makes a view the active one: a pane of the diagram wherever in it the button is
    // pressed, whether or not the keyboard moves; in the docked unit and memory bars, the
    // control the click gives the keyboard to. The keyboard coming back with the window, or
    // moved by the program (a block restored by Undo, a drop), activates nothing.
    m_clickWatcher = new CClickWatcher(
        this,
        [this](QWidget* pressed) {
            if (QWidget* pane = PaneUnderPress(pressed))
                m_activeView = pane;
        },
        [this](QWidget* focus) {
            if (QWidget* control = BarControlOfFrame(focus))
                m_activeView = control;
        });
    qApp->installEventFilter(m_clickWatcher);
    // A bar that floats leaves the frame without an active view when the view was in it.
    for (QDockWidget* bar : {m_unitBar, m_memoryBar}) {
        connect(bar, &QDockWidget::topLevelChanged, this, [this, bar](bool floating) {
            if (floating && m_activeView && bar->isAncestorOf(m_activeView))
                m_activeView = nullptr;
        });
    }
}

QWidget* CMainFrame::PaneUnderPress(QWidget* pressed) const
{
    if (pressed == nullptr)
        return nullptr;
    // The diagram under the pointer, or what lies on it (the in-place edit); its scroll bars
    // only scroll.
    CMiraSplitterWnd* splitter = m_subFrame->GetSplitter();
    for (int row = 0; row < splitter->GetRowCount(); ++row) {
        QWidget* pane = splitter->GetPane(row);
        QWidget* area = pane;
        if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(pane))
            area = scrolled->viewport();
        if (area == pressed || area->isAncestorOf(pressed))
            return pane;
    }
    return nullptr;
}

QWidget* CMainFrame::BarControlOfFrame(QWidget* focus) const
{
    if (focus == nullptr)
        return nullptr;
    // The pages of the docked unit and memory bars keep the control the user was in.
    for (QDockWidget* bar : {m_unitBar, m_memoryBar}) {
        if (!bar->isFloating() && bar->isAncestorOf(focus))
            return focus;
    }
    return nullptr;
}

void CMainFrame::FocusActiveView()
{
    if (m_activeView && m_activeView->isVisible() && m_activeView->isEnabled())
        m_activeView->setFocus(Qt::OtherFocusReason);
    else
        setFocus();
}

void CMainFrame::UpdateCaption()
{
    // Titles never carry a window number nor a modified mark: "name - program". A modified
    // document is asked about when it is closed.
    setWindowTitle(m_document->GetTitle() + QStringLiteral(" - ") + CMiraApp::ApplicationTitle());
    ScheduleCommandUpdate();
}

void CMainFrame::OnViewHint(int hint, void*)
{
    if (ChangesCommands(static_cast<unsigned>(hint)))
        ScheduleCommandUpdate();
    switch (hint) {
    case UM_UNITADDED:
    case UM_UNITDELETED:
    case UM_DOCLOADED:
    case UM_CONTENTSDELETED:
        RefreshMemoryBar();
        break;
    default:
        break;
    }
}

void CMainFrame::RefreshRecentFiles()
{
    const CRecentFileList& list = m_app.RecentFiles();
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = m_menu->Action(ID_FILE_MRU_FILE1 + i);
        action->setVisible(i < list.Count());
        action->setEnabled(i < list.Count());
        action->setText(list.MenuText(i));
        action->setStatusTip(list.Path(i));
    }
}

std::intptr_t CMainFrame::SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    Q_UNUSED(lParam);
    if (ChangesCommands(message))
        ScheduleCommandUpdate();
    switch (message) {
    case UM_MEMORYCHANGED:
        if (static_cast<std::intptr_t>(wParam) < 0)
            return -1;
        RefreshMemoryBar();
        return 0;
    case UM_MODIFIEDCHANGED:
        m_statusBar->UpdatePanes();
        return OnMemoryBarMessage(message, wParam);
    case UM_NAMECHANGED:
    case UM_MEMORYATTRCHANGED:
    case UM_RECALLMEMORY:
        return OnMemoryBarMessage(message, wParam);
    case UM_REMOTECHANGES:
        if (wParam)
            m_document->ReflectRemoteChanges(reinterpret_cast<const BYTE*>(wParam));
        m_document->SetRemoteChangeState(0);
        return 0;
    case UM_HEARTBEAT:
        OnHeartbeat(false);
        return 0;
    case UM_UNITADDED:
    case UM_UNITDELETED:
        RefreshMemoryBar();
        return 0;
    case UM_RESPONSEBARSHOWN:
        // Shown in the frame, also while the frame itself is not on the screen yet.
        m_app.m_responseBarShown = !m_responseBar->isHidden();
        // The editors' "Response Viewer" switches follow the bar.
        m_document->SendToViews(UM_RESPONSEBARSHOWN, 0, 0);
        return 0;
    case UM_ONLINE:
        SetBarShown(m_levelMonitorBar, m_app.m_levelMonitorShown != 0);
        return 0;
    case UM_OFFLINE:
        m_levelMonitorBar->hide();
        return 0;
    case UM_COMMACTIVITY:
        m_statusBar->RefreshLamp();
        return 0;
    case UM_REMOVEALLTABS:
        m_contentsBar->RemoveAllTabs();
        m_responseBar->RemoveAllTabs();
        return 0;
    case UM_GETCONTENTSBAR:
    case UM_GETRESPONSEBAR:
    case UM_INVALIDATEPANES:
        return m_subFrame->SendMessage(message, wParam, lParam);
    default:
        return 0;
    }
}

void CMainFrame::OnHeartbeat(bool)
{
    // The heartbeat's own pass does not ask the unit for its front-panel changes; the passes
    // that the link's news brings do.
    RunInForcedState([this] { m_app.OnIdle(0); });
}

BOOL CMainFrame::OnQueryEndSession(bool mayAsk)
{
    if (mayAsk && !m_app.SaveModified())
        return FALSE;
    RunInForcedState([this] { m_app.OnIdle(-1); });
    return TRUE;
}

void CMainFrame::OnLinkNews(bool nested)
{
    // Only the document's idle handler: what the link brings never changes the commands'
    // states (see ChangesCommands), which the heartbeat's passes and the events that can
    // change them keep up to date. Inside a wait loop the pass runs as the heartbeat's: the
    // unit is not asked for its front-panel changes in the middle of the operation.
    if (nested)
        RunInForcedState([this] { m_document->OnIdle(); });
    else
        m_document->OnIdle();
}

void CMainFrame::RunInForcedState(const std::function<void()>& pass)
{
    const int saved = m_document->GetRemoteChangeState();
    if (saved != 1)
        m_document->SetRemoteChangeState(2);
    pass();
    // A change list that arrived during the pass set 1, which stands.
    if (m_document->GetRemoteChangeState() == 2)
        m_document->SetRemoteChangeState(saved);
}

void CMainFrame::SetBarShown(QWidget* bar, bool shown)
{
    bar->setVisible(shown);
}

void CMainFrame::AddCommand(int id, CommandRun run, CommandUpdate update)
{
    m_commands.insert(id, Command{std::move(run), std::move(update)});
}

void CMainFrame::GetCommandState(CCmdUI& state)
{
    if (UpdateFromUnitViews(state) || m_subFrame->OnUpdateCmdUI(state))
        return;
    if (ActsOnSelectedUnit(state.GetID()) && !SelectedFlowElement()) {
        state.Enable(FALSE);
        return;
    }
    const auto command = m_commands.constFind(state.GetID());
    if (command != m_commands.constEnd()) {
        if (command->update)
            command->update(state);
        else
            state.Enable(TRUE);
    }
}

void CMainFrame::UpdateCommand(int id)
{
    QAction* action = m_menu->Action(id);
    if (!action)
        return;
    CCmdUI state(id);
    GetCommandState(state);
    const bool enabled = state.IsHandled() && state.IsEnabled();
    action->setEnabled(enabled);
    // A disabled item keeps the mark its handler gives it (the current memory while a stored
    // one is shown); handlers that tick only enabled items say so themselves.
    if (action->isCheckable())
        action->setChecked(state.GetCheck() != 0);
}

void CMainFrame::OnIdleUpdateCmdUI()
{
    // Asking the panes sends messages; they must not schedule this again.
    const QScopedValueRollback<bool> updating(m_updatingCommands, true);
    if (m_commandUpdate)
        m_commandUpdate->stop();
    for (int id : m_menu->Ids())
        UpdateCommand(id);
    m_statusBar->UpdatePanes();
}

void CMainFrame::OnCommand(int id)
{
    // A unit's command asked for with no unit selected in the diagram does nothing.
    const bool refused = ActsOnSelectedUnit(id) && !SelectedFlowElement();
    if (!OfferToUnitViews(id) && !m_subFrame->OnCmdMsg(id) && !refused) {
        const auto command = m_commands.constFind(id);
        if (command != m_commands.constEnd() && command->run)
            command->run();
    }
    OnIdleUpdateCmdUI();
}

void CMainFrame::RegisterFileCommands()
{
    AddCommand(ID_FILE_NEW, [this] { m_app.NewDocument(); });
    AddCommand(ID_FILE_OPEN, [this] { m_app.OnFileOpen(); });
    AddCommand(ID_FILE_SAVE, [this] { m_app.SaveDocument(); });
    AddCommand(ID_FILE_SAVE_AS, [this] { m_app.OnFileSaveAs(); });
    AddCommand(ID_APP_EXIT, [this] { close(); });
    AddCommand(ID_APP_ABOUT, [this] { m_app.OnAppAbout(); });
    for (int i = 0; i < kRecentFileCount; ++i) {
        AddCommand(
            ID_FILE_MRU_FILE1 + i,
            [this, i] {
                const QString path = m_app.RecentFiles().Path(i);
                if (!path.isEmpty() && m_app.SaveModified())
                    m_app.OpenDocumentFile(path);
            },
            [this, i](CCmdUI& state) { state.Enable(i < m_app.RecentFiles().Count()); });
    }
}

void CMainFrame::RegisterViewCommands()
{
    auto toggles = [](QWidget* bar) { return [bar] { bar->setVisible(!bar->isVisible()); }; };
    auto shows = [](QWidget* bar) {
        return [bar](CCmdUI& state) {
            state.Enable(TRUE);
            state.SetCheck(bar->isVisible());
        };
    };
    AddCommand(ID_VIEW_TOOLBAR, toggles(m_toolBar), shows(m_toolBar));
    AddCommand(ID_VIEW_STATUS_BAR, toggles(m_statusBar), shows(m_statusBar));
    AddCommand(ID_VIEW_CONTENTS, toggles(m_contentsBar), shows(m_contentsBar));
    AddCommand(ID_VIEW_MEMORY, toggles(m_memoryBar), shows(m_memoryBar));
    AddCommand(ID_VIEW_UNIT, toggles(m_unitBar), shows(m_unitBar));
    AddCommand(ID_VIEW_MUTE_ALL, toggles(m_muteAllBar), shows(m_muteAllBar));
    AddCommand(
        ID_VIEW_RESPONSE,
        [this] {
            m_responseBar->setVisible(!m_responseBar->isVisible());
            m_app.m_responseBarShown = m_responseBar->isVisible();
        },
        [this](CCmdUI& state) {
            state.Enable(TRUE);
            state.SetCheck(m_app.m_responseBarShown && m_responseBar->isVisible());
        });
    for (const bool floating : {true, false}) {
        AddCommand(
            floating ? ID_MEMORY_FLOATING : ID_MEMORY_DOCKING,
            [this, floating] { FloatBar(m_memoryBar, floating); },
            [this, floating](CCmdUI& state) {
                state.Enable(TRUE);
                state.SetCheck(m_memoryBar->isFloating() == floating);
            });
    }
    AddCommand(
        ID_VIEW_LEVEL_MONITOR,
        [this] {
            m_levelMonitorBar->setVisible(!m_levelMonitorBar->isVisible());
            m_app.m_levelMonitorShown = m_levelMonitorBar->isVisible();
        },
        [this](CCmdUI& state) {
            const bool demo = m_app.Profile().GetProfileInt(kSettings, QStringLiteral("Enable-Level-Monitor-Demo"), 0) == 1;
            const bool offered = m_document->IsOnline() || (demo && m_document->HasUnit());
            state.Enable(offered);
            state.SetCheck(offered && m_levelMonitorBar->isVisible());
        });
}

QMenu* CMainFrame::createPopupMenu()
{
    // The frame has no menu of its bars: a right click on the toolbar or a bar opens nothing.
    return nullptr;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_app.SaveModified()) {
        event->ignore();
        return;
    }
    SaveWindowPlacement();
    event->accept();
}

namespace {
QString DroppedDocument(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return QString();
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            return url.toLocalFile();
    }
    return QString();
}
} // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedDocument(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QString path = DroppedDocument(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    if (m_app.SaveModified())
        m_app.OpenDocumentFile(path);
}
