// The folder tree of the template browsers.
#include "CDriveTree.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QImage>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A folder shows an expand button only when it holds folders (files do not count), and
// expanding one that holds none leaves it without children and without a button.
TEST(DriveTree, OnlyFoldersWithFoldersCanBeExpanded)
{
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QDir dir(top.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("parent/child")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("leaf")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("files")));
    QFile file(dir.filePath(QStringLiteral("files/a.q5x")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    CDriveTree tree;
    ASSERT_TRUE(tree.SelectPath(top.path(), true));
    const QAbstractItemModel* model = tree.model();
    struct Case
    {
        const char* folder;
        bool expandable;
    };
    const Case cases[] = {{"parent", true}, {"leaf", false}, {"files", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_TRUE(tree.SelectPath(dir.filePath(QString::fromLatin1(c.folder)), false));
        const QModelIndex item = tree.currentIndex();
        EXPECT_EQ(model->hasChildren(item), c.expandable);
        tree.expand(item);
        EXPECT_EQ(model->hasChildren(item), c.expandable) << "after expanding";
    }
}

// A folder shows a closed folder, and an open one while it is the selected folder.
TEST(DriveTree, TheSelectedFolderShowsAnOpenFolder)
{
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    ASSERT_TRUE(QDir(top.path()).mkpath(QStringLiteral("chosen")));
    CDriveTree tree;
    ASSERT_TRUE(tree.SelectPath(QDir(top.path()).filePath(QStringLiteral("chosen")), false));
    const QIcon icon = qvariant_cast<QIcon>(tree.model()->data(tree.currentIndex(), Qt::DecorationRole));
    const QImage open = CDriveTree::OpenFolderIcon().pixmap(16).toImage();
    EXPECT_EQ(icon.pixmap(16, QIcon::Selected).toImage(), open);
    EXPECT_NE(icon.pixmap(16, QIcon::Normal).toImage(), open);
}

} // namespace
