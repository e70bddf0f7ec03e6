#pragma once
#include <QTreeView>

class QFileSystemModel;

// The folders of the file system as a tree; it reads folders as they are shown and follows
// changes on disk while it is open.
class CDriveTree : public QTreeView
{
    Q_OBJECT

public:
    explicit CDriveTree(QWidget* parent = nullptr);

    // Opens the tree down to the folder and selects it; FALSE when it does not exist.
    bool SelectPath(const QString& path, bool expand);
    // The folder of an item; empty for an item that has none.
    QString GetItemPath(const QModelIndex& index) const;

signals:
    void folderSelected(const QString& folder);

private:
    QFileSystemModel* m_model;
};
