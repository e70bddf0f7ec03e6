#pragma once
#include <QIcon>
#include <QTreeView>

class QFileSystemModel;
class QTimer;

// The folders of the file system as a tree; it reads folders as they are shown and follows
// changes on disk while it is open.
class CDriveTree : public QTreeView
{
    Q_OBJECT

public:
    explicit CDriveTree(QWidget* parent = nullptr);

    // Opens the tree down to the folder and selects it; FALSE when it does not exist. The
    // folder stays in sight while the tree reads the folders around it, until the user moves.
    bool SelectPath(const QString& path, bool expand);
    // The folder of an item; empty for an item that has none.
    QString GetItemPath(const QModelIndex& index) const;
    // What the selected folder shows: an open folder.
    static QIcon OpenFolderIcon();

signals:
    void folderSelected(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void KeepSelectionInSight();
    void ScrollToChosen();

    QFileSystemModel* m_model;
    QTimer* m_sightTimer;
    // The folder SelectPath chose, kept in sight until the user takes over.
    QPersistentModelIndex m_chosen;
};
