#include "CDriveTree.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTreeWidgetItemIterator>

#include <utility>

namespace {

constexpr int kPathRole = Qt::UserRole;
// Room between the picture and the name, and after the name.
constexpr int kTextMargins = 8;
constexpr auto kFolderEntries = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden;

// Whether the folder holds a folder (files do not count).
bool HasSubfolders(const QString& path)
{
    return QDirIterator(path, kFolderEntries).hasNext();
}

QString JoinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QIcon StylePicture(QStyle::StandardPixmap picture)
{
    return QApplication::style()->standardIcon(picture);
}

// A folder as it is added: closed, and open while it is selected.
QIcon FolderPicture()
{
    QIcon picture;
    const QIcon closed = CDriveTree::ClosedFolderIcon();
    const QIcon open = CDriveTree::OpenFolderIcon();
    for (const QSize size : {QSize(16, 16), QSize(32, 32)}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active})
            picture.addPixmap(closed.pixmap(size), mode);
        picture.addPixmap(open.pixmap(size), QIcon::Selected);
    }
    return picture;
}

// A folder once it has been expanded or collapsed: closed, also while it is selected.
QIcon ClosedOnlyPicture()
{
    QIcon picture;
    const QIcon closed = CDriveTree::ClosedFolderIcon();
    for (const QSize size : {QSize(16, 16), QSize(32, 32)})
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected})
            picture.addPixmap(closed.pixmap(size), mode);
    return picture;
}

} // namespace

CDriveTree::CDriveTree(QWidget* parent) : QTreeWidget(parent), m_watcher(new QFileSystemWatcher(this))
{
    setObjectName(QStringLiteral("FolderTree"));
    setColumnCount(1);
    header()->hide();
    // Deep folders scroll sideways rather than lose their names.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The pictures of a drive and a folder are 16 pixels wide.
    setIconSize(QSize(16, 16));
    connect(this, &QTreeWidget::itemExpanded, this, &CDriveTree::OnExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CDriveTree::OnCollapsed);
    connect(this, &QTreeWidget::currentItemChanged, this, &CDriveTree::OnCurrentChanged);
    // The watcher reports in this thread; a burst of changes is read once.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &CDriveTree::OnFolderChanged);
    // Scrolling with a scroll bar (its arrows, track, handle, keys or wheel) moves in the tree
    // as a click does: from then on the tree stays where the user leaves it.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, this, [this] { m_inSight = QPersistentModelIndex(); });

    AddRoot(tr("Home"), QDir::homePath(), StylePicture(QStyle::SP_DirHomeIcon));
    // The file system stands where a drive's root would.
    AddRoot(QStringLiteral("/"), QDir::rootPath(), StylePicture(QStyle::SP_DriveHDIcon));
    WatchShownFolders();
}

CDriveTree::~CDriveTree() = default;

QIcon CDriveTree::ClosedFolderIcon()
{
    return QIcon::fromTheme(QStringLiteral("folder"), StylePicture(QStyle::SP_DirClosedIcon));
}

QIcon CDriveTree::OpenFolderIcon()
{
    return QIcon::fromTheme(QStringLiteral("folder-open"), StylePicture(QStyle::SP_DirOpenIcon));
}

QTreeWidgetItem* CDriveTree::AddRoot(const QString& text, const QString& path, const QIcon& picture)
{
    auto* root = new QTreeWidgetItem(this, {text});
    root->setData(0, kPathRole, path);
    root->setIcon(0, picture);
    root->setToolTip(0, path);
    AddPlaceholder(root);
    return root;
}

// An empty child that gives a folder whose folders are not read yet its expand button.
void CDriveTree::AddPlaceholder(QTreeWidgetItem* item)
{
    item->addChild(new QTreeWidgetItem);
}

// A folder item among its siblings in name order, with an expand button when it holds folders.
QTreeWidgetItem* CDriveTree::AddFolder(QTreeWidgetItem* parent, const QString& name)
{
    int row = 0;
    while (row < parent->childCount()) {
        const QString other = parent->child(row)->text(0);
        const int order = QString::compare(other, name, Qt::CaseInsensitive);
        if (order > 0 || (order == 0 && other > name))
            break;
        ++row;
    }
    auto* folder = new QTreeWidgetItem({name});
    const QString path = JoinPath(GetItemPath(parent), name);
    folder->setData(0, kPathRole, path);
    folder->setIcon(0, FolderPicture());
    parent->insertChild(row, folder);
    if (HasSubfolders(path))
        AddPlaceholder(folder);
    return folder;
}

int CDriveTree::AddSubfolders(QTreeWidgetItem* item)
{
    const QDir folder(GetItemPath(item));
    if (!folder.isReadable()) {
        if (IsRoot(item))
            AddPlaceholder(item);
        return 0;
    }
    const QStringList names = folder.entryList(kFolderEntries, QDir::NoSort);
    for (const QString& name : names)
        AddFolder(item, name);
    return static_cast<int>(names.size());
}

// A folder not open (or open on nothing) gets an expand button exactly when it holds folders.
void CDriveTree::UpdatePlaceholder(QTreeWidgetItem* item)
{
    if (!HasSubfolders(GetItemPath(item))) {
        qDeleteAll(item->takeChildren());
    } else if (item->childCount() == 0) {
        AddPlaceholder(item);
        viewport()->update();
    }
}

QString CDriveTree::GetItemPath(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, kPathRole).toString() : QString();
}

// The root a folder is reached from: the home folder for what lies in it, else the file system.
QTreeWidgetItem* CDriveTree::RootFor(const QString& path) const
{
    QTreeWidgetItem* best = nullptr;
    int bestLength = -1;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = topLevelItem(i);
        const QString rootPath = GetItemPath(root);
        const bool inside = path == rootPath || path.startsWith(JoinPath(rootPath, QString()));
        if (inside && rootPath.size() > bestLength) {
            best = root;
            bestLength = static_cast<int>(rootPath.size());
        }
    }
    return best;
}

QTreeWidgetItem* CDriveTree::FindItem(const QString& path) const
{
    const QString clean = QDir::cleanPath(path);
    QTreeWidgetItem* item = RootFor(clean);
    while (item && GetItemPath(item) != clean) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i) {
            const QString childPath = GetItemPath(item->child(i));
            if (!childPath.isEmpty() && (clean == childPath || clean.startsWith(JoinPath(childPath, QString()))))
                next = item->child(i);
        }
        item = next;
    }
    return item;
}

bool CDriveTree::SelectPath(const QString& path, bool expandLast)
{
    if (path.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QTreeWidgetItem* item = RootFor(clean);
    if (!item)
        return false;
    const QStringList names = clean.mid(GetItemPath(item).size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        // Expanding reads the folder's folders now.
        expandItem(item);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (item->child(i)->text(0) == name && !GetItemPath(item->child(i)).isEmpty())
                next = item->child(i);
        if (!next) {
            // The deepest folder left is selected, as a click on it would: the browser lists it.
            setCurrentItem(item);
            m_inSight = QPersistentModelIndex(indexFromItem(item));
            ShowWhole(item);
            return false;
        }
        item = next;
    }
    if (expandLast)
        expandItem(item);
    setCurrentItem(item);
    m_inSight = QPersistentModelIndex(indexFromItem(item));
    ShowWhole(item);
    return true;
}

// A folder gone from the disk leaves the tree (a root always stays), once the view has finished
// the expansion, collapse or move that reached it.
bool CDriveTree::DeleteIfGone(QTreeWidgetItem* item)
{
    if (IsRoot(item) || QFileInfo(GetItemPath(item)).isDir())
        return false;
    const QPersistentModelIndex gone(indexFromItem(item));
    QMetaObject::invokeMethod(
        this,
        [this, gone] {
            if (!gone.isValid())
                return;
            delete itemFromIndex(gone);
            WatchShownFolders();
        },
        Qt::QueuedConnection);
    return true;
}

void CDriveTree::OnExpanded(QTreeWidgetItem* item)
{
    if (m_quiet || DeleteIfGone(item))
        return;
    if (!IsRoot(item))
        item->setIcon(0, ClosedOnlyPicture());
    qDeleteAll(item->takeChildren());
    AddSubfolders(item);
    WatchShownFolders();
}

void CDriveTree::OnCollapsed(QTreeWidgetItem* item)
{
    if (m_quiet || DeleteIfGone(item))
        return;
    if (!IsRoot(item))
        item->setIcon(0, ClosedOnlyPicture());
    qDeleteAll(item->takeChildren());
    if (IsRoot(item) || HasSubfolders(GetItemPath(item)))
        AddPlaceholder(item);
    WatchShownFolders();
}

void CDriveTree::OnCurrentChanged(QTreeWidgetItem* current)
{
    if (!current)
        return;
    // The browser is not told of a folder gone from the disk.
    if (DeleteIfGone(current))
        return;
    if (!current->isExpanded() || current->childCount() == 0)
        UpdatePlaceholder(current);
    emit folderSelected(GetItemPath(current));
}

void CDriveTree::OnFolderChanged(const QString& folder)
{
    // Every shown folder is watched, so the folder that changed is the only one to read again.
    const bool posted = !m_changedFolders.isEmpty();
    m_changedFolders.insert(folder);
    if (posted)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QSet<QString> changed = std::exchange(m_changedFolders, {});
            for (const QString& folder : changed)
                if (QTreeWidgetItem* item = FindItem(folder))
                    Sync(item);
            WatchShownFolders();
            // Folders added above the one the tree opened on do not push it out of sight.
            KeepInSight();
        },
        Qt::QueuedConnection);
}

// Brings an item's folders up to date with the disk: an open folder's folders are added and
// removed; a closed one's expand button follows the disk.
void CDriveTree::Sync(QTreeWidgetItem* item)
{
    if (!item->isExpanded() || item->childCount() == 0) {
        if (IsRoot(item))
            return;
        UpdatePlaceholder(item);
        m_quiet = true;
        collapseItem(item);
        m_quiet = false;
        return;
    }
    QSet<QString> shown;
    for (int i = item->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* child = item->child(i);
        if (QFileInfo(GetItemPath(child)).isDir())
            shown.insert(child->text(0));
        else
            delete item->takeChild(i);
    }
    const QDir folder(GetItemPath(item));
    for (const QString& name : folder.entryList(kFolderEntries, QDir::NoSort))
        if (!shown.contains(name))
            AddFolder(item, name);
}

// Every folder the tree shows is watched: an open one for its folders, a closed one for its
// expand button.
void CDriveTree::WatchShownFolders()
{
    QSet<QString> shown;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const QString path = GetItemPath(*it);
        if (!path.isEmpty())
            shown.insert(path);
    }
    QStringList gone;
    for (const QString& path : m_watcher->directories())
        if (!shown.remove(path))
            gone << path;
    if (!gone.isEmpty())
        m_watcher->removePaths(gone);
    if (!shown.isEmpty())
        m_watcher->addPaths(QStringList(shown.cbegin(), shown.cend()));
}

// The item's row in view, and its picture and name whole from the left: the tree scrolls
// sideways only for a name that does not fit.
void CDriveTree::ShowWhole(QTreeWidgetItem* item)
{
    scrollToItem(item);
    QScrollBar* bar = horizontalScrollBar();
    const int left = visualItemRect(item).left() + bar->value();
    const int right = left + iconSize().width() + fontMetrics().horizontalAdvance(item->text(0)) + kTextMargins;
    bar->setValue(right <= viewport()->width() ? bar->minimum() : left - indentation());
}

void CDriveTree::showEvent(QShowEvent* event)
{
    QTreeWidget::showEvent(event);
    KeepInSight();
}

void CDriveTree::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    KeepInSight();
}

void CDriveTree::KeepInSight()
{
    if (m_inSight.isValid())
        ShowWhole(itemFromIndex(m_inSight));
}

void CDriveTree::mousePressEvent(QMouseEvent* event)
{
    m_inSight = QPersistentModelIndex();
    QTreeWidget::mousePressEvent(event);
}

void CDriveTree::keyPressEvent(QKeyEvent* event)
{
    m_inSight = QPersistentModelIndex();
    QTreeWidget::keyPressEvent(event);
}

void CDriveTree::wheelEvent(QWheelEvent* event)
{
    m_inSight = QPersistentModelIndex();
    QTreeWidget::wheelEvent(event);
}
