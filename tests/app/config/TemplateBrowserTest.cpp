#include "AppFixture.h"
#include "CDev0853.h"
#include "CDriveTree.h"
#include "CMiraDoc.h"
#include "CTmplFileListCtrl.h"
#include "CXoverTmplBrowseDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TemplateBrowserTest : public CleanProfileTest
{
protected:
    void SetUp() override
    {
        CleanProfileTest::SetUp();
        // Under the home folder: a deleted file goes to that home's trash.
        folder = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/templatesXXXXXX"));
        ASSERT_TRUE(folder->isValid());
        doc = std::make_unique<CMiraDoc>(profile);
        doc->OnNewDocument();
        unit = doc->CreateUnit(1, TRUE);
        ASSERT_NE(unit, nullptr);
    }

    QString Path(const QString& name) const { return folder->filePath(name); }

    // The browser on the screen, listing the test's folder for a group of the given size.
    void Show(CXoverTmplBrowseDlg& browser, int groupSize) const
    {
        browser.SetRequiredGroupSize(groupSize);
        browser.SetFolder(folder->path());
        browser.show();
    }

    // A crossover template of a group of n outputs at output 1.
    void WriteXover(const QString& name, int n, const std::string& keyword, const std::string& comment)
    {
        int sizes[8] = {}, hpf12[8] = {}, lpf12[8] = {};
        for (int i = 0; i < n; ++i) {
            sizes[i] = n;
            hpf12[i] = i > 0;
            lpf12[i] = i < n - 1 || n == 1;
        }
        const int none[8] = {};
        const std::string noTemplates[8];
        unit->ApplyXoverCombination(sizes, hpf12, lpf12, none, none, noTemplates);
        ASSERT_TRUE(unit->WriteXoverTemplate(Path(name).toStdString(), keyword, comment, 21));
    }

    void WriteBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList Titles(const CTmplBrowseDlg& browser) const
    {
        QStringList titles;
        for (int row = 0; row < browser.FileList()->Count(); ++row)
            titles << browser.FileList()->Text(row, 0);
        return titles;
    }

    CProfile profile;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<CMiraDoc> doc;
    CDev0853* unit = nullptr;
};

// Every file of the extension that can be opened is listed, whatever it holds: the magic is
// looked at only when a template is read for its slopes.
TEST_F(TemplateBrowserTest, ListsEveryTemplateFileThatCanBeOpened)
{
    WriteXover(QStringLiteral("a-three.q5x"), 3, "three way", "Main PA\nleft");
    QFile good(Path(QStringLiteral("a-three.q5x")));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    WriteBytes(QStringLiteral("b-cut-in-head.q5x"), bytes.left(20));
    WriteBytes(QStringLiteral("c-foreign.q5x"), QByteArray(300, '\0'));
    WriteBytes(QStringLiteral("d-unit.q5c"), bytes);

    CXoverTmplBrowseDlg browser(nullptr);
    browser.SetRequiredGroupSize(2);
    EXPECT_TRUE(browser.Tree()->SelectPath(folder->path(), false));
    EXPECT_EQ(browser.Folder(), QFileInfo(folder->path()).absoluteFilePath());
    EXPECT_EQ(Titles(browser), (QStringList{QStringLiteral("a-three"), QStringLiteral("b-cut-in-head"), QStringLiteral("c-foreign")}));
    EXPECT_EQ(browser.FileList()->Text(0, 2), QStringLiteral("three way"));
    EXPECT_EQ(browser.FileList()->Text(0, 3), QString()) << "three columns: Name, Date, Keyword";

    // A 3-way template for a 2-way group: listed, shown, not to be chosen.
    browser.FileList()->SelectRow(0);
    EXPECT_EQ(browser.CommentBox()->toPlainText(), QStringLiteral("Main PA\nleft"));
    EXPECT_FALSE(browser.OkButton()->isEnabled());
    EXPECT_TRUE(browser.DeleteButton()->isEnabled());
    browser.UsableOnlyBox()->click();
    EXPECT_EQ(browser.FileList()->Count(), 0);

    browser.UsableOnlyBox()->click();
    browser.SetRequiredGroupSize(3);
    browser.FileList()->SelectRow(0);
    EXPECT_TRUE(browser.OkButton()->isEnabled());
    browser.accept();
    EXPECT_EQ(browser.ChosenPath(), Path(QStringLiteral("a-three.q5x")));
    EXPECT_EQ(browser.ChosenKeyword(), QStringLiteral("three way"));
}

TEST_F(TemplateBrowserTest, AKeywordIsReadOnlyWithinItsField)
{
    WriteXover(QStringLiteral("k.q5x"), 1, "", "");
    QFile file(Path(QStringLiteral("k.q5x")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(12);
    file.write(QByteArray(16 + 256, 'K')); // no terminating zero in either field
    file.close();
    CXoverTmplBrowseDlg browser(nullptr);
    browser.SetFolder(folder->path());
    ASSERT_EQ(browser.FileList()->Count(), 1);
    EXPECT_EQ(browser.FileList()->Text(0, 2), QString(16, QChar('K')));
}

TEST_F(TemplateBrowserTest, AFolderlessItemListsNothing)
{
    WriteXover(QStringLiteral("x.q5x"), 1, "", "");
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder->path()));
    CXoverTmplBrowseDlg browser(nullptr);
    browser.SetFolder(QString());
    EXPECT_EQ(browser.FileList()->Count(), 0);
    EXPECT_FALSE(browser.OkButton()->isEnabled());
    QDir::setCurrent(saved);
}

TEST_F(TemplateBrowserTest, SortingByDateAndDeletingToTheTrash)
{
    WriteXover(QStringLiteral("old.q5x"), 2, "", "");
    WriteXover(QStringLiteral("new.q5x"), 2, "", "");
    QFile old(Path(QStringLiteral("old.q5x")));
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    old.close();
    CXoverTmplBrowseDlg browser(nullptr);
    browser.SetRequiredGroupSize(2);
    browser.SetFolder(folder->path());
    browser.SetViewMode(2);
    browser.FileList()->SortByColumn(1);
    EXPECT_EQ(Titles(browser), (QStringList{QStringLiteral("new"), QStringLiteral("old")}));
    browser.FileList()->SortByColumn(1);
    EXPECT_EQ(Titles(browser), (QStringList{QStringLiteral("old"), QStringLiteral("new")}));

    browser.FileList()->SelectRow(1);
    QString asked;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        }
    });
    browser.DeleteSelected();
    EXPECT_EQ(asked, QStringLiteral("Are you sure want to send 'new.q5x' to the Recycle Bin?"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("new.q5x"))));
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
    EXPECT_FALSE(QDir(trash).entryList({QStringLiteral("new*.q5x")}).isEmpty()) << "moved to the trash, not removed";
    EXPECT_EQ(Titles(browser), QStringList{QStringLiteral("old")});
    EXPECT_TRUE(browser.OkButton()->isEnabled()) << "the new last file is selected";
}

// Sorting moves the files, not the choice: the file the user selected stays selected, and OK
// takes that file.
TEST_F(TemplateBrowserTest, SortingKeepsTheSelectedFile)
{
    WriteXover(QStringLiteral("a.q5x"), 2, "zebra", "");
    WriteXover(QStringLiteral("b.q5x"), 2, "apple", "");
    CXoverTmplBrowseDlg browser(nullptr);
    browser.SetRequiredGroupSize(2);
    browser.SetFolder(folder->path());
    browser.SetViewMode(2);
    browser.FileList()->SelectRow(0);
    ASSERT_EQ(browser.FileList()->Text(0, 0), QStringLiteral("a"));
    browser.FileList()->SortByColumn(2);
    ASSERT_EQ(Titles(browser), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(browser.FileList()->CurrentRow(), 1);
    ASSERT_TRUE(browser.OkButton()->isEnabled());
    browser.accept();
    EXPECT_EQ(browser.ChosenPath().toStdString(), Path(QStringLiteral("a.q5x")).toStdString());
}

// A file is chosen while it stands selected: taken out of the selection (Ctrl+click, a click
// beside the files) it loses its comment, and neither OK nor Delete acts on it any more.
TEST_F(TemplateBrowserTest, AFileNoLongerSelectedCannotBeTakenOrDeleted)
{
    WriteXover(QStringLiteral("a.q5x"), 2, "zebra", "Stage left");
    WriteXover(QStringLiteral("b.q5x"), 2, "apple", "");
    CXoverTmplBrowseDlg browser(nullptr);
    Show(browser, 2);
    QAbstractItemView* files = browser.FileList()->ShownView();
    const QPoint first = files->visualRect(files->model()->index(0, 0)).center();
    const QPoint beside(files->viewport()->width() - 3, files->viewport()->height() - 3);
    ASSERT_FALSE(files->indexAt(beside).isValid());

    const struct
    {
        const char* how;
        Qt::KeyboardModifiers modifiers;
        QPoint where;
    } deselections[] = {{"Ctrl+click on the file", Qt::ControlModifier, first}, {"a click beside the files", {}, beside}};
    for (const auto& deselect : deselections) {
        SCOPED_TRACE(deselect.how);
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, first);
        ASSERT_TRUE(browser.OkButton()->isEnabled());
        ASSERT_EQ(browser.CommentBox()->toPlainText(), QStringLiteral("Stage left"));
        QTest::mouseClick(files->viewport(), Qt::LeftButton, deselect.modifiers, deselect.where);
        ASSERT_FALSE(files->selectionModel()->hasSelection());
        EXPECT_FALSE(browser.OkButton()->isEnabled());
        EXPECT_FALSE(browser.DeleteButton()->isEnabled());
        EXPECT_EQ(browser.CommentBox()->toPlainText(), QString());
    }
}

// The dialog opens with the keyboard in the file list and its first file focused but not
// chosen: the space bar chooses it, the arrow the next one.
TEST_F(TemplateBrowserTest, TheFileListTakesTheKeysFromItsFirstFile)
{
    WriteXover(QStringLiteral("a.q5x"), 2, "", "first");
    WriteXover(QStringLiteral("b.q5x"), 2, "", "second");
    CXoverTmplBrowseDlg browser(nullptr);
    Show(browser, 2);
    QApplication::setActiveWindow(&browser);
    ASSERT_EQ(QApplication::focusWidget(), browser.FileList()->ShownView());
    EXPECT_FALSE(browser.OkButton()->isEnabled()) << "nothing chosen yet";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(browser.FileList()->CurrentRow(), 0);
    EXPECT_EQ(browser.CommentBox()->toPlainText(), QStringLiteral("first"));
    EXPECT_TRUE(browser.OkButton()->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // large icons stand in a row
    EXPECT_EQ(browser.FileList()->CurrentRow(), 1);
    EXPECT_EQ(browser.CommentBox()->toPlainText(), QStringLiteral("second"));
}

// A double click of the left button on a file that fits takes it, as OK does; the other
// buttons' double clicks choose the file but take nothing.
TEST_F(TemplateBrowserTest, OnlyTheLeftButtonsDoubleClickTakesAFile)
{
    WriteXover(QStringLiteral("a.q5x"), 2, "", "");
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        SCOPED_TRACE(button);
        CXoverTmplBrowseDlg browser(nullptr);
        Show(browser, 2);
        QAbstractItemView* files = browser.FileList()->ShownView();
        const QPoint file = files->visualRect(files->model()->index(0, 0)).center();
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, file);
        ASSERT_TRUE(browser.OkButton()->isEnabled());
        QTest::mouseDClick(files->viewport(), button, {}, file);
        // The button comes up after the double click, as the user's does; QTest's double click
        // alone leaves it held for the tests that follow (a scroll bar then takes no press).
        QTest::mouseRelease(files->viewport(), button, {}, file);
        const bool taken = button == Qt::LeftButton;
        EXPECT_EQ(browser.result() == QDialog::Accepted, taken);
        EXPECT_EQ(browser.isVisible(), !taken);
    }
}

} // namespace
