// The folder tree of the template browsers.
#include "CDriveTree.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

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

// Selecting a folder brings its expand button up to date with the disk at once, whatever the
// watcher has reported.
TEST(DriveTree, SelectingAFolderBringsItsExpandButtonUpToDate)
{
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QDir dir(top.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("a")) && dir.mkpath(QStringLiteral("b")));
    CDriveTree tree;
    ASSERT_TRUE(tree.SelectPath(dir.filePath(QStringLiteral("b")), false));
    QTreeWidgetItem* a = tree.FindItem(dir.filePath(QStringLiteral("a")));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->childCount(), 0);

    ASSERT_TRUE(dir.mkpath(QStringLiteral("a/inside")));
    tree.setCurrentItem(a);
    EXPECT_EQ(a->childCount(), 1) << "a folder made in it gives it an expand button";
    ASSERT_TRUE(tree.SelectPath(dir.filePath(QStringLiteral("b")), false));
    ASSERT_TRUE(dir.rmdir(QStringLiteral("a/inside")));
    tree.setCurrentItem(a);
    EXPECT_EQ(a->childCount(), 0) << "its only folder removed takes the button away";
}

// Collapsing the folder that holds the selected folder selects it, and the browser lists it.
TEST(DriveTree, CollapsingAwayTheSelectedFolderSelectsItsParent)
{
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QDir dir(top.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("parent/chosen")));
    CDriveTree tree;
    tree.show();
    ASSERT_TRUE(tree.SelectPath(dir.filePath(QStringLiteral("parent/chosen")), false));
    QStringList told;
    QObject::connect(&tree, &CDriveTree::folderSelected, [&](const QString& folder) { told << folder; });
    QTreeWidgetItem* parent = tree.FindItem(dir.filePath(QStringLiteral("parent")));
    ASSERT_NE(parent, nullptr);
    tree.collapseItem(parent);
    EXPECT_EQ(tree.currentItem(), parent);
    EXPECT_TRUE(parent->isSelected());
    EXPECT_EQ(told, QStringList{dir.filePath(QStringLiteral("parent"))});
}

// A folder deeper than the tree is wide opens scrolled sideways just enough to show its picture
// and name whole.
TEST(DriveTree, ADeepFolderOpensWithItsNameWhole)
{
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    const QString deep = top.path() + QStringLiteral("/a/b/c/d/e/f/g/h/i/j/k/the folder chosen");
    ASSERT_TRUE(QDir().mkpath(deep));
    CDriveTree tree;
    tree.resize(180, 200);
    ASSERT_TRUE(tree.SelectPath(deep, false));
    tree.show();
    QCoreApplication::processEvents();
    const QRect row = tree.visualRect(tree.currentIndex());
    const int nameRight = row.left() + tree.iconSize().width() + tree.fontMetrics().horizontalAdvance(QStringLiteral("the folder chosen"));
    EXPECT_GE(row.left(), 0);
    EXPECT_LE(nameRight, tree.viewport()->width());
    EXPECT_TRUE(row.top() >= 0 && row.bottom() <= tree.viewport()->height());
}

// A folder removed on disk leaves the tree when it is expanded, collapsed or selected, and the
// browser is not told of it.
TEST(DriveTree, AFolderGoneFromTheDiskLeavesTheTreeWhenReached)
{
    const struct
    {
        const char* how;
        bool openBefore;
        void (*reach)(CDriveTree&, QTreeWidgetItem*);
    } ways[] = {{"expanded", false, [](CDriveTree& tree, QTreeWidgetItem* item) { tree.expandItem(item); }},
                {"collapsed", true, [](CDriveTree& tree, QTreeWidgetItem* item) { tree.collapseItem(item); }},
                {"selected", false, [](CDriveTree& tree, QTreeWidgetItem* item) { tree.setCurrentItem(item); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        QTemporaryDir top;
        ASSERT_TRUE(top.isValid());
        const QDir dir(top.path());
        ASSERT_TRUE(dir.mkpath(QStringLiteral("gone/inside")));
        CDriveTree tree;
        ASSERT_TRUE(tree.SelectPath(top.path(), true));
        const QString gone = dir.filePath(QStringLiteral("gone"));
        QTreeWidgetItem* item = tree.FindItem(gone);
        ASSERT_NE(item, nullptr);
        QStringList told;
        QObject::connect(&tree, &CDriveTree::folderSelected, [&](const QString& folder) { told << folder; });
        tree.show();
        if (way.openBefore)
            tree.expandItem(item);
        ASSERT_TRUE(QDir(gone).removeRecursively());
        way.reach(tree, item);
        // Only what the tree itself left for later; the watcher is not asked.
        QCoreApplication::sendPostedEvents(&tree, QEvent::MetaCall);
        EXPECT_EQ(tree.FindItem(gone), nullptr);
        EXPECT_FALSE(told.contains(gone));
    }
}

} // namespace
