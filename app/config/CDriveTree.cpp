#include "CDriveTree.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace {

// The folders of the file system, where a folder can be expanded only when it holds folders:
// one whose folders are not read yet, or read as none, is looked at on the disk (once, until
// its rows change or it is selected again).
class CFolderModel final : public QFileSystemModel
{
public:
    explicit CFolderModel(QObject* parent) : QFileSystemModel(parent)
    {
        const auto forget = [this](const QModelIndex& parent) { Forget(filePath(parent)); };
        connect(this, &QAbstractItemModel::rowsInserted, this, forget);
        connect(this, &QAbstractItemModel::rowsRemoved, this, forget);
        connect(this, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) { Forget(path); });
    }

    bool hasChildren(const QModelIndex& parent) const override
    {
        if (!parent.isValid() || parent.column() > 0)
            return QFileSystemModel::hasChildren(parent);
        if (!isDir(parent))
            return false;
        return rowCount(parent) > 0 || HasSubfolders(filePath(parent));
    }

    // The root shows a drive; a folder a closed folder, and an open one while it is selected.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DecorationRole || index.column() != 0 || !isDir(index))
            return QFileSystemModel::data(index, role);
        if (!index.parent().isValid())
            return Picture(QAbstractFileIconProvider::Drive, QStyle::SP_DriveHDIcon);
        return FolderIcon();
    }

    void Forget(const QString& path) { m_hasSubfolders.remove(path); }

private:
    // The desktop's picture, or the style's where the desktop has none.
    QIcon Picture(QAbstractFileIconProvider::IconType type, QStyle::StandardPixmap standard) const
    {
        const QIcon desktop = iconProvider() ? iconProvider()->icon(type) : QIcon();
        return desktop.isNull() ? QApplication::style()->standardIcon(standard) : desktop;
    }

    const QIcon& FolderIcon() const
    {
        if (m_folderIcon.isNull()) {
            const QIcon closed = Picture(QAbstractFileIconProvider::Folder, QStyle::SP_DirClosedIcon);
            const QIcon open = CDriveTree::OpenFolderIcon();
            for (const QSize& size : {QSize(16, 16), QSize(32, 32)}) {
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active})
                    m_folderIcon.addPixmap(closed.pixmap(size), mode);
                m_folderIcon.addPixmap(open.pixmap(size), QIcon::Selected);
            }
        }
        return m_folderIcon;
    }

    bool HasSubfolders(const QString& path) const
    {
        const auto known = m_hasSubfolders.constFind(path);
        if (known != m_hasSubfolders.constEnd())
            return *known;
        const bool any = QDirIterator(path, QDir::Dirs | QDir::NoDotAndDotDot).hasNext();
        m_hasSubfolders.insert(path, any);
        return any;
    }

    mutable QHash<QString, bool> m_hasSubfolders;
    mutable QIcon m_folderIcon;
};

} // namespace

CDriveTree::CDriveTree(QWidget* parent) : QTreeView(parent), m_model(new CFolderModel(this)), m_sightTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("FolderTree"));
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);
    m_model->setRootPath(QDir::rootPath());
    setModel(m_model);
    for (int c = 1; c < m_model->columnCount(); ++c)
        hideColumn(c);
    header()->hide();
    // Deep folders scroll sideways rather than lose their names.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // A selected folder is looked at again: its expand button follows the disk.
        static_cast<CFolderModel*>(m_model)->Forget(GetItemPath(current));
        emit folderSelected(GetItemPath(current));
    });
    // The model reads folders in the background and inserts and sorts their rows as they come,
    // which pushes a folder chosen before they were read out of sight.
    const auto keep = [this] { KeepSelectionInSight(); };
    connect(m_model, &QFileSystemModel::directoryLoaded, this, keep);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, keep);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, keep);
    m_sightTimer->setSingleShot(true);
    m_sightTimer->setInterval(0);
    connect(m_sightTimer, &QTimer::timeout, this, [this] {
        if (m_chosen.isValid() && m_chosen == currentIndex())
            ScrollToChosen();
    });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_chosen = QPersistentModelIndex(); });
}

QIcon CDriveTree::OpenFolderIcon()
{
    return QIcon::fromTheme(QStringLiteral("folder-open"), QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
}

bool CDriveTree::SelectPath(const QString& path, bool expandLast)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir())
        return false;
    const QModelIndex index = m_model->index(info.absoluteFilePath());
    if (!index.isValid())
        return false;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    if (expandLast)
        expand(index);
    setCurrentIndex(index);
    m_chosen = index;
    ScrollToChosen();
    return true;
}

QString CDriveTree::GetItemPath(const QModelIndex& index) const
{
    return index.isValid() ? m_model->filePath(index) : QString();
}

void CDriveTree::KeepSelectionInSight()
{
    if (!m_chosen.isValid())
        return;
    // After the model has placed the new rows (its sort runs from the event loop too).
    m_sightTimer->start();
}

void CDriveTree::ScrollToChosen()
{
    scrollTo(m_chosen);
    // scrollTo keeps the column in sight, not the item's indentation: move sideways so that
    // the folder's name starts one step from the left edge.
    const QRect item = visualRect(m_chosen);
    const int nameWidth = fontMetrics().horizontalAdvance(m_model->fileName(m_chosen)) + indentation();
    if (item.left() < 0 || item.left() + nameWidth > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + item.left() - indentation());
}

void CDriveTree::keyPressEvent(QKeyEvent* event)
{
    m_chosen = QPersistentModelIndex();
    QTreeView::keyPressEvent(event);
}

void CDriveTree::mousePressEvent(QMouseEvent* event)
{
    m_chosen = QPersistentModelIndex();
    QTreeView::mousePressEvent(event);
}

void CDriveTree::wheelEvent(QWheelEvent* event)
{
    m_chosen = QPersistentModelIndex();
    QTreeView::wheelEvent(event);
}

void CDriveTree::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    KeepSelectionInSight();
}
