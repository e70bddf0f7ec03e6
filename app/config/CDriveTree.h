#pragma once
#include <QIcon>
#include <QSet>
#include <QTreeWidget>

class QFileSystemWatcher;

// The folders of the disk as a tree with two roots, the user's home folder and the whole file
// system. A folder's subfolders are read when it is expanded or selected; while the tree is
// open it follows folders created, removed or renamed on disk under every folder it shows.
class CDriveTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CDriveTree(QWidget* parent = nullptr);
    ~CDriveTree() override;

    // Opens the tree down to the folder and selects it. For a folder that does not exist (any
    // more) the tree is left open down to the deepest folder found, which is selected, and FALSE.
    bool SelectPath(const QString& path, bool expand);
    // The folder of an item; empty for none.
    QString GetItemPath(const QTreeWidgetItem* item) const;
    QString GetItemPath(const QModelIndex& index) const { return GetItemPath(itemFromIndex(index)); }
    // The item that shows the folder, or null while the tree does not show it.
    QTreeWidgetItem* FindItem(const QString& path) const;

    // The pictures of a folder: closed, and open while it is the selected folder.
    static QIcon ClosedFolderIcon();
    static QIcon OpenFolderIcon();

signals:
    void folderSelected(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QTreeWidgetItem* AddRoot(const QString& text, const QString& path, const QIcon& picture);
    QTreeWidgetItem* AddFolder(QTreeWidgetItem* parent, const QString& name);
    static void AddPlaceholder(QTreeWidgetItem* item);
    static bool IsRoot(const QTreeWidgetItem* item) { return !item->parent(); }
    int AddSubfolders(QTreeWidgetItem* item);
    void UpdatePlaceholder(QTreeWidgetItem* item);
    QTreeWidgetItem* RootFor(const QString& path) const;

    void OnExpanded(QTreeWidgetItem* item);
    void OnCollapsed(QTreeWidgetItem* item);
    bool DeleteIfGone(QTreeWidgetItem* item);
    void OnCurrentChanged(QTreeWidgetItem* current);
    void OnFolderChanged(const QString& folder);
    void Sync(QTreeWidgetItem* item);
    void WatchShownFolders();
    void ShowWhole(QTreeWidgetItem* item);
    void KeepInSight();

    QFileSystemWatcher* m_watcher;
    // Folders the watcher reported since the last update (one update reads them all).
    QSet<QString> m_changedFolders;
    // Set while the tree changes itself: its own expansions and collapses read nothing.
    bool m_quiet = false;
    // The folder the tree was opened on, kept in sight as the window takes its size, until the
    // user moves in the tree: a click, a key, the wheel or a scroll bar.
    QPersistentModelIndex m_inSight;
};
