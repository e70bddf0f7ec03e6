#pragma once
#include <QHash>
#include <QKeySequence>
#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

// The main menu and the toolbar, assembled in one place from the commands the program knows.
// Every item carries its command id; the frame enables, checks and handles them by id.
// A command is enabled only through its own update handler (see CMainFrame::AddCommand);
// one that no feature has registered stays disabled.
class CMainMenu : public QObject
{
    Q_OBJECT

public:
    explicit CMainMenu(QMainWindow* frame);

    // Builds the menu bar and fills the toolbar.
    void Build(QToolBar* toolbar);

    QAction* Action(int id) const { return m_actions.value(id, nullptr); }
    QList<int> Ids() const { return m_actions.keys(); }

    QMenu* RecentFilesMenuAnchor() const { return m_fileMenu; }
    QAction* RecentFilesSeparator() const { return m_recentSeparator; }
    QMenu* TopLevelMenu(int index) const { return m_topLevel.value(index, nullptr); }
    int TopLevelMenuCount() const { return static_cast<int>(m_topLevel.size()); }

signals:
    void commandTriggered(int id);

private:
    QAction* Add(QMenu* menu, int id, const QString& text, const QKeySequence& shortcut = {}, bool checkable = false);
    QMenu* AddTopLevel(const QString& title);
    void BuildFile();
    void BuildEdit();
    void BuildView();
    void BuildUnit();
    void BuildMemory();
    void BuildCommunication();
    void BuildOptions();
    void BuildHelp();
    void BuildToolbar(QToolBar* toolbar);

    QMainWindow* m_frame;
    QHash<int, QAction*> m_actions;
    QList<QMenu*> m_topLevel;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
};
