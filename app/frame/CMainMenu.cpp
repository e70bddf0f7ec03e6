/*
 * Builds the main window's menu bar and toolbar from command ids. Build runs each menu builder and
 * then the toolbar, which reuses the menus' actions by looking them up by id. Add creates every
 * item disabled, stores its id as the action's data and in a table keyed by id, and forwards its
 * trigger as commandTriggered with that id, so the frame handles all items through one signal. A
 * toolbar button is the menu's own action, so it shares that item's enabled and checked state and
 * its signal.
 */
#include "CMainMenu.h"

#include "CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QIcon>
#include <QToolBar>

namespace {

// A button's tip names its command as the menu does, without the access key (the marked letter,
// or the letter in brackets a Japanese item ends with) and without the ellipsis of a command
// that asks first.
QString ToolTipText(QString text)
{
    // The bracketed access key must go whole before the lone '&' is stripped; in the other order
    // "Comm Setting(&S)" would keep "(S)". In this order it becomes "Comm Setting".
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)"));
    text.remove(accessKey);
    text.remove(QLatin1Char('&'));
    // "&Open..." reaches here as "Open..." and leaves as "Open"; trimmed() then drops a space left
    // in front of a removed bracket.
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text.trimmed();
}

} // namespace

// Parented to the frame, so the frame's destruction deletes the menu object; m_frame is kept for
// its menu bar.
CMainMenu::CMainMenu(QMainWindow* frame) : QObject(frame), m_frame(frame) {}

QAction* CMainMenu::Add(QMenu* menu, int id, const QString& text, const QKeySequence& shortcut, bool checkable)
{
    QAction* action = menu->addAction(text);
    action->setData(id);
    action->setShortcut(shortcut);
    action->setCheckable(checkable);
    // Starts disabled; the frame finds the action by the id stored as its data and enables it from
    // there.
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, id] { emit commandTriggered(id); });
    // A second Add with the same id replaces the table entry, so Action(id) then returns only the
    // later action, while both still emit the id.
    m_actions.insert(id, action);
    return action;
}

QMenu* CMainMenu::AddTopLevel(const QString& title)
{
    QMenu* menu = m_frame->menuBar()->addMenu(title);
    m_topLevel.append(menu);
    return menu;
}

void CMainMenu::Build(QToolBar* toolbar)
{
    // The top-level menus appear in the menu bar in this call order.
    BuildFile();
    BuildEdit();
    BuildView();
    BuildUnit();
    BuildMemory();
    BuildCommunication();
    BuildOptions();
    BuildHelp();
    // Last, because it looks up actions that only the menu builders create.
    BuildToolbar(toolbar);
}

void CMainMenu::BuildFile()
{
    // The File menu is kept so that the recent-file entries can be found through
    // RecentFilesMenuAnchor.
    QMenu* menu = m_fileMenu = AddTopLevel(tr("&File"));
    Add(menu, ID_FILE_NEW, tr("&New"), QKeySequence::New);
    Add(menu, ID_FILE_OPEN, tr("&Open..."), QKeySequence::Open);
    Add(menu, ID_FILE_SAVE, tr("&Save"), QKeySequence::Save);
    Add(menu, ID_FILE_SAVE_AS, tr("Save &As..."), QKeySequence::SaveAs);
    menu->addSeparator();
    Add(menu, ID_FILE_PRINT, tr("&Print..."), QKeySequence::Print);
    Add(menu, ID_FILE_PRINT_PREVIEW, tr("Print Pre&view"));
    Add(menu, ID_FILE_PRINT_SETUP, tr("P&rint Setup..."));
    Add(menu, ID_PAGE_SETTINGS, tr("Pa&ge Settings..."));
    Add(menu, ID_FILE_PRINT_PDF, tr("Print to P&DF..."));
    menu->addSeparator();
    // Placeholder items with consecutive ids from ID_FILE_MRU_FILE1, hidden and empty until
    // filled; the separator after them marks where they end, before Exit.
    for (int i = 0; i < kRecentFileCount; ++i)
        Add(menu, ID_FILE_MRU_FILE1 + i, QString())->setVisible(false);
    m_recentSeparator = menu->addSeparator();
    Add(menu, ID_APP_EXIT, tr("E&xit"), QKeySequence::Quit);
}

void CMainMenu::BuildEdit()
{
    QMenu* menu = AddTopLevel(tr("&Edit"));
    Add(menu, ID_EDIT_UNDO, tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Add(menu, ID_EDIT_REDO, tr("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_A));
    menu->addSeparator();
    Add(menu, ID_EDIT_CUT, tr("Cu&t"), QKeySequence::Cut);
    Add(menu, ID_EDIT_COPY, tr("&Copy"), QKeySequence::Copy);
    Add(menu, ID_EDIT_PASTE, tr("&Paste"), QKeySequence::Paste);
    // The selected block back to its initial values: no key does this, only the menus.
    Add(menu, ID_EDIT_CLEAR, tr("C&lear"));
}

void CMainMenu::BuildView()
{
    QMenu* menu = AddTopLevel(tr("&View"));
    Add(menu, ID_VIEW_TOOLBAR, tr("&Toolbar"), {}, true);
    Add(menu, ID_VIEW_STATUS_BAR, tr("&Status Bar"), {}, true);
    menu->addSeparator();
    Add(menu, ID_VIEW_CONTENTS, tr("&Contents View"), {}, true);
    Add(menu, ID_VIEW_RESPONSE, tr("&Response View"), {}, true);
    QMenu* memory = menu->addMenu(tr("&Memory View"));
    Add(memory, ID_VIEW_MEMORY, tr("&Show/Hide"), {}, true);
    memory->addSeparator();
    Add(memory, ID_MEMORY_FLOATING, tr("&Floating"), {}, true);
    Add(memory, ID_MEMORY_DOCKING, tr("&Docking"), {}, true);
    Add(menu, ID_VIEW_LEVEL_MONITOR, tr("&Level Monitor View"), {}, true);
    Add(menu, ID_VIEW_UNIT, tr("&Unit View"), {}, true);
    Add(menu, ID_VIEW_MUTE_ALL, tr("Mute &All"), {}, true);
}

void CMainMenu::BuildUnit()
{
    QMenu* menu = AddTopLevel(tr("&Unit"));
    Add(menu, ID_UNIT_CREATE, tr("&Create New Unit..."));
    Add(menu, ID_UNIT_CHANGE_CONFIGURATION, tr("C&hange Unit Configuration..."));
    QMenu* xover = menu->addMenu(tr("Change &X-over"));
    Add(xover, ID_XOVER_COMBINATION, tr("&Combination..."));
    Add(xover, ID_XOVER_SLOPE, tr("&Slope..."));
    Add(menu, ID_UNIT_ANALOG_DIGITAL, tr("&Analog or Digital"));
    Add(menu, ID_UNIT_NAMES, tr("&Set Names..."));
    Add(menu, ID_UNIT_DELETE, tr("&Delete this Unit"));
    menu->addSeparator();
    Add(menu, ID_UNIT_COPY, tr("C&opy this Unit to the Clipboard"));
    Add(menu, ID_UNIT_PASTE, tr("&Paste from the Clipboard"));
    menu->addSeparator();
    Add(menu, ID_UNIT_SAVE_TEMPLATE, tr("Save as a Unit &Template..."));
    menu->addSeparator();
    Add(menu, ID_UNIT_CONTACT_INPUT, tr("Contact &Input Settings..."));
    Add(menu, ID_UNIT_CONTACT_OUTPUT, tr("Contact O&utput Settings..."));
    Add(menu, ID_UNIT_PROTECT, tr("P&rotect Settings..."));
    Add(menu, ID_UNIT_VERSION, tr("&Firmware Version..."));
}

void CMainMenu::BuildMemory()
{
    QMenu* menu = AddTopLevel(tr("&Memory"));
    QMenu* change = menu->addMenu(tr("&Change"));
    QMenu* store = menu->addMenu(tr("&Store"));
    QMenu* powerOn = menu->addMenu(tr("&Power ON"));
    // Each row's ids are the first id plus i, so the three submenus line up item for item.
    for (int i = 0; i < kMemoryCount; ++i) {
        // Memory 10 to 16 take the letters A to G.
        const QString text = i < 9 ? tr("Memory &%1").arg(i + 1)
                                   : tr("Memory %1(&%2)").arg(i + 1).arg(QChar(u'A' + (i - 9)));
        // Change and Power ON items are checkable; Store items are plain commands.
        Add(change, ID_MEMORY_CHANGE1 + i, text, {}, true);
        Add(store, ID_MEMORY_STORE1 + i, text);
        Add(powerOn, ID_MEMORY_POWERON1 + i, text, {}, true);
    }
    powerOn->addSeparator();
    // Behind its own separator, after the numbered memories.
    Add(powerOn, ID_MEMORY_POWERON_LAST, tr("&Last Memory"), {}, true);
    menu->addSeparator();
    Add(menu, ID_MEMORY_NAMES, tr("Na&mes..."));
    Add(menu, ID_MEMORY_CROSSFADE, tr("Cross&fade Time"));
}

void CMainMenu::BuildCommunication()
{
    QMenu* menu = AddTopLevel(tr("&Communication"));
    Add(menu, ID_COMM_CONNECT, tr("&Connect..."));
    Add(menu, ID_COMM_DISCONNECT, tr("&Disconnect"));
    menu->addSeparator();
    Add(menu, ID_COMM_BULK_SEND, tr("Bulk &transmission"));
    Add(menu, ID_COMM_BULK_RECEIVE, tr("Bulk &receiving"));
    menu->addSeparator();
    Add(menu, ID_COMM_AUTO_CONNECTION, tr("&Auto Connection"), {}, true);
    Add(menu, ID_COMM_SETTINGS, tr("Comm Setting(&S)"));
    Add(menu, ID_COMM_TCPIP_SETTINGS, tr("TC&P/IP Settings..."));
}

void CMainMenu::BuildOptions()
{
    QMenu* menu = AddTopLevel(tr("&Options"));
    Add(menu, ID_SECURITY_SETTINGS, tr("&Security Settings..."));
}

void CMainMenu::BuildHelp()
{
    QMenu* menu = AddTopLevel(tr("&Help"));
    Add(menu, ID_APP_ABOUT, tr("&About..."));
}

void CMainMenu::BuildToolbar(QToolBar* toolbar)
{
    // Our own pictures from the resources: asking the desktop's icon theme costs the start-up.
    auto place = [&](int id, const char* icon) {
        // Each id placed here has already been added by a menu builder, so the lookup finds an
        // action.
        QAction* action = Action(id);
        // The name picks a resource file: "new" gives ":/artwork/new.png".
        action->setIcon(QIcon(QStringLiteral(":/artwork/%1.png").arg(QLatin1String(icon))));
        // The tip is taken from the text once, here; a later change of the item's text leaves it
        // as it was.
        action->setToolTip(ToolTipText(action->text()));
        // The button is the menu's action itself, so clicking it emits the same commandTriggered
        // id as the item.
        toolbar->addAction(action);
    };
    place(ID_FILE_NEW, "new");
    place(ID_FILE_OPEN, "open");
    place(ID_FILE_SAVE, "save");
    toolbar->addSeparator();
    place(ID_EDIT_UNDO, "undo");
    place(ID_EDIT_REDO, "redo");
    toolbar->addSeparator();
    place(ID_COMM_CONNECT, "connect");
    place(ID_COMM_DISCONNECT, "disconnect");
    toolbar->addSeparator();
    place(ID_FILE_PRINT, "print");
    place(ID_APP_ABOUT, "about");
}
