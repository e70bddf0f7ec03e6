// The folder tree of the template browser as a user meets it: opened from "Create New Unit..."
// in the program's own window, in English and in Japanese, on a laptop's and a desk's screen.
#include "RunningAppFixture.h"
#include "ScrollBarParts.h"
#include "CConfigSheet.h"
#include "CDev0853.h"
#include "CDriveTree.h"
#include "CTmplFileListCtrl.h"
#include "CUnitPage.h"
#include "CUnitTmplBrowseDlg.h"
#include "CommandIds.h"
#include "TextFit.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// How long a change on disk may take to reach the tree.
constexpr int kWatchMs = 5000;

class TemplateBrowserTree : public RunningOnScreenTest
{
protected:
    void SetUp() override
    {
        RunningOnScreenTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Folders of the test's own, where the user's folders are.
        m_home = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/foldersXXXXXX"));
        ASSERT_TRUE(m_home->isValid());
    }

    QString Folder(const QString& name) const { return m_home->filePath(name); }

    // "Create New Unit...", "Create from Template", then the browser's button: the script runs in
    // the browser while it shows, in its own event loop.
    void InBrowser(const std::function<void(CUnitTmplBrowseDlg&)>& script)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<CConfigSheet*>(QApplication::activeModalWidget());
            if (!sheet)
                return;
            sheet->UnitPage()->TemplateRadio()->click();
            QTimer::singleShot(0, [&] {
                auto* browser = qobject_cast<CUnitTmplBrowseDlg*>(QApplication::activeModalWidget());
                if (!browser)
                    return;
                ran = true;
                QApplication::processEvents();
                script(*browser);
                browser->reject();
            });
            sheet->UnitPage()->TemplateButton()->click();
            sheet->reject();
        });
        m_frame->OnCommand(ID_UNIT_CREATE);
        EXPECT_TRUE(ran) << "the browser did not open";
    }

    void Leave(CUnitTmplBrowseDlg& browser, const char* what) const
    {
        LeavePicture(&browser, QStringLiteral("window-pictures"),
                     QString::fromLatin1(GetParam().japanese ? "ja " : "en ") + QString::number(GetParam().window.width()) +
                         QStringLiteral(" folder tree ") + QString::fromLatin1(what));
    }

    // The row of the folder in the tree; invalid while the tree does not show it.
    static QModelIndex Row(const CDriveTree& tree, const QString& path)
    {
        const QString wanted = QDir::cleanPath(path);
        const QAbstractItemModel* model = tree.model();
        for (QModelIndex parent; ;) {
            QModelIndex next;
            for (int row = 0; row < model->rowCount(parent) && !next.isValid(); ++row) {
                const QModelIndex child = model->index(row, 0, parent);
                const QString childPath = tree.GetItemPath(child);
                if (childPath.isEmpty())
                    continue;
                if (childPath == wanted)
                    return child;
                if (wanted.startsWith(childPath.endsWith(QLatin1Char('/')) ? childPath : childPath + QLatin1Char('/')))
                    next = child;
            }
            if (!next.isValid())
                return {};
            parent = next;
        }
    }

    // The row shown from its picture to the end of its name, without scrolling sideways.
    static void ExpectWholeInView(const CDriveTree& tree, const QModelIndex& row)
    {
        const QRect rect = tree.visualRect(row);
        const int nameRight = rect.left() + tree.iconSize().width() + tree.fontMetrics().horizontalAdvance(row.data().toString());
        EXPECT_GE(rect.top(), 0);
        EXPECT_LE(rect.bottom(), tree.viewport()->height());
        EXPECT_GE(rect.left(), 0);
        EXPECT_LE(nameRight, tree.viewport()->width()) << row.data().toString().toStdString();
        EXPECT_EQ(tree.horizontalScrollBar()->value(), tree.horizontalScrollBar()->minimum()) << "not scrolled sideways";
    }

    // Whether the row shows the picture: its opaque pixels are found in the row as drawn.
    static bool ShowsPicture(CDriveTree& tree, const QModelIndex& row, const QIcon& picture)
    {
        return Contains(tree.viewport()->grab(tree.visualRect(row)).toImage(), picture.pixmap(tree.iconSize()).toImage());
    }

    // Whether the opaque pixels of the picture are found somewhere in what was drawn.
    static bool Contains(const QImage& drawnImage, const QImage& picture)
    {
        const QImage drawn = drawnImage.convertToFormat(QImage::Format_ARGB32);
        const QImage wanted = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y + wanted.height() <= drawn.height(); ++y) {
            for (int x = 0; x + wanted.width() <= drawn.width(); ++x) {
                bool same = true;
                for (int py = 0; py < wanted.height() && same; ++py)
                    for (int px = 0; px < wanted.width() && same; ++px) {
                        const QRgb want = wanted.pixel(px, py);
                        same = qAlpha(want) < 255 || (drawn.pixel(x + px, y + py) & 0xFFFFFF) == (want & 0xFFFFFF);
                    }
                if (same)
                    return true;
            }
        }
        return false;
    }

    // The user takes the scroll bar's handle and drags it to the top.
    static void DragHandleToTop(QScrollBar* bar)
    {
        // A scroll bar takes no press while another button is held.
        ASSERT_EQ(QTestPrivate::qtestMouseButtons, Qt::NoButton) << "a button is left held from before";
        const QRect handle = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
        ASSERT_FALSE(handle.isEmpty());
        const QPoint top(handle.center().x(), 0);
        QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
        QTest::mouseMove(bar, (handle.center() + top) / 2);
        QTest::mouseMove(bar, top);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, top);
        QApplication::processEvents();
        ASSERT_EQ(bar->value(), bar->minimum()) << "the handle was dragged to the top";
    }

    std::unique_ptr<QTemporaryDir> m_home;
};

// It opens on the template folder, selected, in view and whole, under the home folder; the
// file system comes after it as the drive.
TEST_P(TemplateBrowserTree, OpensOnTheTemplateFolderUnderTheHomeFolder)
{
    const QString folder = m_app->GetXoverTemplateDir();
    ASSERT_TRUE(folder.startsWith(QDir::homePath())) << "the first start's template folder is the user's";
    InBrowser([&](CUnitTmplBrowseDlg& browser) {
        Leave(browser, "as it opens");
        CDriveTree& tree = *browser.Tree();
        const QAbstractItemModel* model = tree.model();
        ASSERT_EQ(model->rowCount(), 2);
        EXPECT_EQ(tree.GetItemPath(model->index(0, 0)), QDir::homePath());
        EXPECT_EQ(model->index(0, 0).data().toString(), GetParam().japanese ? QStringLiteral("ホーム") : QStringLiteral("Home"));
        EXPECT_EQ(tree.GetItemPath(model->index(1, 0)), QStringLiteral("/"));
        EXPECT_EQ(QDir(tree.GetItemPath(tree.currentIndex())), QDir(folder));
        EXPECT_TRUE(tree.selectionModel()->isSelected(tree.currentIndex()));
        EXPECT_EQ(QDir(browser.Folder()), QDir(folder)) << "the list shows the folder's files";
        ExpectWholeInView(tree, tree.currentIndex());
    });
}

// A remembered folder that is gone: the tree opens down to the deepest folder that is left,
// shows its folders, selects it and lists its templates, as a click on it does.
TEST_P(TemplateBrowserTree, AGoneFolderSelectsAndListsTheDeepestFolderLeft)
{
    ASSERT_TRUE(QDir().mkpath(Folder(QStringLiteral("kept/inside"))));
    CDev0853 unit;
    unit.SetChannelCounts(12, 8);
    unit.InitParameterLayout();
    ASSERT_TRUE(unit.WriteUnitTemplate(Folder(QStringLiteral("kept/Stage.q5c")).toStdString(), "stage", ""));
    m_app->SetXoverTemplateDir(Folder(QStringLiteral("kept/gone/deeper/")));
    InBrowser([&](CUnitTmplBrowseDlg& browser) {
        Leave(browser, "gone folder");
        CDriveTree& tree = *browser.Tree();
        const QModelIndex kept = Row(tree, Folder(QStringLiteral("kept")));
        ASSERT_TRUE(kept.isValid());
        EXPECT_TRUE(tree.isExpanded(kept));
        const QModelIndex inside = Row(tree, Folder(QStringLiteral("kept/inside")));
        ASSERT_TRUE(inside.isValid()) << "the folders of the deepest folder left are shown";
        ExpectWholeInView(tree, kept);
        ExpectWholeInView(tree, inside);
        EXPECT_EQ(tree.currentIndex(), kept);
        EXPECT_TRUE(tree.selectionModel()->isSelected(kept)) << "the deepest folder left is selected";
        EXPECT_EQ(QDir(browser.Folder()), QDir(Folder(QStringLiteral("kept"))));
        ASSERT_EQ(browser.FileList()->Count(), 1) << "its template is listed";
        EXPECT_EQ(browser.FileList()->Text(0, 0), QStringLiteral("Stage"));
        EXPECT_FALSE(browser.OkButton()->isEnabled()) << "nothing is taken before the user picks it";
    });
}

// A template whose Japanese name is wider than the Name column's first width shows whole in the
// Details view: the column grows to it.
TEST_P(TemplateBrowserTree, TheDetailsShowAWideNameWhole)
{
    const QString chosen = Folder(QStringLiteral("templates"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    CDev0853 unit;
    unit.SetChannelCounts(12, 8);
    unit.InitParameterLayout();
    const QString name = QStringLiteral("\u30B9\u30C6\u30FC\u30B8\u8A2D\u5B9A"); // "stage settings"
    ASSERT_TRUE(unit.WriteUnitTemplate(QDir(chosen).filePath(name + QStringLiteral(".q5c")).toStdString(), "stage", ""));
    m_app->SetXoverTemplateDir(chosen);
    InBrowser([&](CUnitTmplBrowseDlg& browser) {
        const QList<QToolButton*> views = browser.findChildren<QToolButton*>();
        ASSERT_EQ(views.size(), 3) << "Large Icons, List, Details";
        views[2]->click();
        QApplication::processEvents();
        Leave(browser, "details");
        ASSERT_EQ(browser.FileList()->Count(), 1);
        EXPECT_EQ(browser.FileList()->Text(0, 0), name);
        const QStringList cut = TextFit::CellProblems(&browser);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    });
}

// A long template name in the Large Icons view wraps under its icon and is cut at the end of its
// second line, inside the icon's cell: nothing runs past the file pane, and the pane does not
// scroll sideways.
TEST_P(TemplateBrowserTree, ALongNameStaysInItsIconsCell)
{
    const QString chosen = Folder(QStringLiteral("templates"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    CDev0853 unit;
    unit.SetChannelCounts(12, 8);
    unit.InitParameterLayout();
    const QString name = QStringLiteral("Main hall stage with the delay towers and the foyer speakers for the spring concerts");
    ASSERT_TRUE(unit.WriteUnitTemplate(QDir(chosen).filePath(name + QStringLiteral(".q5c")).toStdString(), "hall", ""));
    ASSERT_TRUE(unit.WriteUnitTemplate(QDir(chosen).filePath(QStringLiteral("Lobby.q5c")).toStdString(), "lobby", ""));
    m_app->SetXoverTemplateDir(chosen);
    InBrowser([&](CUnitTmplBrowseDlg& browser) {
        QApplication::processEvents();
        Leave(browser, "long name");
        CTmplFileListCtrl& list = *browser.FileList();
        ASSERT_EQ(list.ViewMode(), 0) << "Large Icons";
        ASSERT_EQ(list.Count(), 2);
        auto* icons = qobject_cast<QListView*>(list.ShownView());
        ASSERT_NE(icons, nullptr);
        const int pane = icons->viewport()->width();
        const QFontMetrics metrics(icons->font());
        ASSERT_GT(metrics.horizontalAdvance(name), pane) << "the name is wider than the pane";
        EXPECT_EQ(icons->horizontalScrollBar()->maximum(), 0) << "the pane does not scroll sideways";
        for (int row = 0; row < list.Count(); ++row) {
            const QRect cell = icons->visualRect(icons->model()->index(row, 0));
            EXPECT_GE(cell.left(), 0) << row;
            EXPECT_LE(cell.right(), pane) << list.Text(row, 0).toStdString();
            EXPECT_LE(cell.width(), icons->gridSize().width()) << list.Text(row, 0).toStdString();
            if (list.Text(row, 0) == name)
                EXPECT_GE(cell.height(), icons->iconSize().height() + 2 * metrics.lineSpacing()) << "two lines of it";
        }
    });
}

// The view switch is a row of three picture buttons, each named by its tip in the desktop's
// language; the first is pressed as the browser opens, and a press moves to the one clicked.
TEST_P(TemplateBrowserTree, TheViewButtonsShowTheirPicturesAndTheirNamesAsTips)
{
    const QStringList names = GetParam().japanese
        ? QStringList{QStringLiteral("\u30A2\u30A4\u30B3\u30F3\u30D3\u30E5\u30FC"),  // icon view
                      QStringLiteral("\u30EA\u30B9\u30C8\u30D3\u30E5\u30FC"),        // list view
                      QStringLiteral("\u30EC\u30DD\u30FC\u30C8\u30D3\u30E5\u30FC")} // report view
        : QStringList{QStringLiteral("Icon View"), QStringLiteral("List View"), QStringLiteral("Report View")};
    InBrowser([&](CUnitTmplBrowseDlg& browser) {
        const QList<QToolButton*> views = browser.findChildren<QToolButton*>();
        ASSERT_EQ(views.size(), 3);
        Leave(browser, "view buttons");
        QList<QImage> pictures;
        for (int mode = 0; mode < 3; ++mode) {
            QToolButton* button = views[mode];
            EXPECT_EQ(button->toolTip(), names[mode]) << mode;
            EXPECT_TRUE(button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly) << "a picture, no words";
            ASSERT_FALSE(button->icon().isNull()) << mode;
            EXPECT_EQ(button->size(), QSize(24, 22));
            const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
            EXPECT_TRUE(Contains(button->grab().toImage(), picture)) << "button " << mode << " shows its picture";
            EXPECT_FALSE(pictures.contains(picture)) << "button " << mode << " has a picture of its own";
            pictures << picture;
            EXPECT_EQ(button->isChecked(), mode == 0) << mode;
        }
        QTest::mouseClick(views[2], Qt::LeftButton);
        EXPECT_TRUE(views[2]->isChecked());
        EXPECT_FALSE(views[0]->isChecked());
    });
}

// Folders made and removed on disk while the browser shows: an open folder shows them, and a
// closed one's expand button follows, also for a folder never expanded.
TEST_P(TemplateBrowserTree, FoldersMadeAndRemovedOnDiskShowInTheOpenTree)
{
    const QString chosen = Folder(QStringLiteral("templates"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    m_app->SetXoverTemplateDir(chosen);
    InBrowser([&](CUnitTmplBrowseDlg& browser) {
        CDriveTree& tree = *browser.Tree();
        const QAbstractItemModel* model = tree.model();
        const QPersistentModelIndex row = tree.currentIndex();
        ASSERT_EQ(QDir(tree.GetItemPath(row)), QDir(chosen));
        ASSERT_FALSE(model->hasChildren(row)) << "no folders in it: no expand button";

        ASSERT_TRUE(QDir(chosen).mkdir(QStringLiteral("new")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->hasChildren(row); }, kWatchMs)) << "a folder made in a closed folder";
        ASSERT_TRUE(QDir(m_home->path()).mkdir(QStringLiteral("beside")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Row(tree, Folder(QStringLiteral("beside"))).isValid(); }, kWatchMs))
            << "a folder made in an open folder";
        Leave(browser, "folders made");

        ASSERT_TRUE(QDir(chosen).rmdir(QStringLiteral("new")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->hasChildren(row); }, kWatchMs)) << "its only folder removed";
        ASSERT_TRUE(QDir(m_home->path()).rename(QStringLiteral("beside"), QStringLiteral("renamed")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Row(tree, Folder(QStringLiteral("renamed"))).isValid(); }, kWatchMs));
        EXPECT_FALSE(Row(tree, Folder(QStringLiteral("beside"))).isValid());
        EXPECT_TRUE(row.isValid() && tree.selectionModel()->isSelected(row)) << "the selected folder stays selected";
    });
}

// The selected folder shows an open folder until it is expanded or collapsed; from then on it
// shows a closed one.
TEST_P(TemplateBrowserTree, TheSelectedFolderShowsAClosedFolderOnceExpandedOrCollapsed)
{
    const QString chosen = Folder(QStringLiteral("templates"));
    ASSERT_TRUE(QDir().mkpath(chosen + QStringLiteral("/sub")));
    m_app->SetXoverTemplateDir(chosen);
    InBrowser([&](CUnitTmplBrowseDlg& browser) {
        CDriveTree& tree = *browser.Tree();
        const QModelIndex row = tree.currentIndex();
        ASSERT_EQ(QDir(tree.GetItemPath(row)), QDir(chosen));
        EXPECT_TRUE(ShowsPicture(tree, row, CDriveTree::OpenFolderIcon())) << "selected, never expanded";
        EXPECT_FALSE(ShowsPicture(tree, row, CDriveTree::ClosedFolderIcon()));

        // The expand button, as the user clicks it.
        const QRect rect = tree.visualRect(row);
        const QPoint button(rect.left() - tree.indentation() / 2, rect.center().y());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, button);
        ASSERT_TRUE(tree.isExpanded(row));
        Leave(browser, "expanded");
        EXPECT_TRUE(ShowsPicture(tree, row, CDriveTree::ClosedFolderIcon())) << "after expanding";
        EXPECT_FALSE(ShowsPicture(tree, row, CDriveTree::OpenFolderIcon()));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, button);
        ASSERT_FALSE(tree.isExpanded(row));
        EXPECT_TRUE(ShowsPicture(tree, row, CDriveTree::ClosedFolderIcon())) << "after collapsing";
        EXPECT_TRUE(tree.selectionModel()->isSelected(row));
    });
}

// The user drags the folder tree's scroll bar away from the folder it opened on: the tree stays
// where it was left as the browser is resized, comes back from being minimised, and as a folder
// it shows is made on disk.
TEST_P(TemplateBrowserTree, AFolderTreeScrolledByItsScrollBarStaysWhereTheUserLeftIt)
{
    for (int n = 0; n < 60; ++n)
        ASSERT_TRUE(QDir(m_home->path()).mkdir(QStringLiteral("f%1").arg(n, 2, 10, QLatin1Char('0'))));
    const QString chosen = Folder(QStringLiteral("f50"));
    m_app->SetXoverTemplateDir(chosen);
    InBrowser([&](CUnitTmplBrowseDlg& browser) {
        CDriveTree& tree = *browser.Tree();
        ASSERT_EQ(QDir(tree.GetItemPath(tree.currentIndex())), QDir(chosen));
        QScrollBar* bar = tree.verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "more folders than the tree shows";
        ASSERT_GT(bar->value(), 0) << "the tree opened on a folder further down";

        DragHandleToTop(bar);
        ASSERT_FALSE(HasFatalFailure());
        browser.resize(browser.size() + QSize(60, 40));
        QApplication::processEvents();
        EXPECT_EQ(bar->value(), bar->minimum()) << "after a resize";

        // Back from the task bar: the window and everything in it are shown again.
        DragHandleToTop(bar);
        ASSERT_FALSE(HasFatalFailure());
        for (QWidget* widget : browser.findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            QShowEvent shown;
            QCoreApplication::sendEvent(widget, &shown);
        }
        QApplication::processEvents();
        EXPECT_EQ(bar->value(), bar->minimum()) << "after a restore";

        DragHandleToTop(bar);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(QDir(m_home->path()).mkdir(QStringLiteral("g-new")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return Row(tree, Folder(QStringLiteral("g-new"))).isValid(); }, kWatchMs));
        QApplication::processEvents();
        EXPECT_EQ(bar->value(), bar->minimum()) << "after a folder was made";
        Leave(browser, "scrolled by the user");
        EXPECT_EQ(QDir(tree.GetItemPath(tree.currentIndex())), QDir(chosen)) << "the folder stays selected";
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, TemplateBrowserTree, ::testing::ValuesIn(kEveryScreen), ScreenSettingName);

} // namespace
