// The memory bar's rename edit in the program's own window, in Japanese at a laptop's and a
// desk's screen: read from its picture, every row of a typed name's glyphs, Japanese or Latin,
// shows inside the edit over its row, as in an edit of the same font three lines tall.
#include "RunningAppFixture.h"
#include "CInplaceEdit.h"
#include "CMainFrame.h"
#include "CMemoryListBox.h"
#include "CMemorySelectView.h"
#include "CMemoryTabViewBar.h"
#include "CMiraDoc.h"
#include "GlyphInk.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <string>

namespace {

// The rows of the text's glyphs shown whole: in an edit of the same kind and font three lines tall.
int WholeInkRows(const CInplaceEdit& shown, const QString& text)
{
    CInplaceEdit tall(nullptr);
    tall.setFont(shown.font());
    tall.SetThinBorder();
    tall.setText(text);
    tall.resize(shown.width(), 3 * QFontMetrics(shown.font()).height());
    tall.setCursorPosition(0);
    const QImage picture = tall.grab().toImage();
    return InkIn(picture, picture.rect().adjusted(1, 1, -1, -1)).Rows();
}

class MemoryRenameReadableTest : public RunningAppTest
{
protected:
    void SetUp() override { CleanProfileTest::SetUp(); }
};

} // namespace

TEST_F(MemoryRenameReadableTest, TheRenameEditShowsWholeGlyphsOverItsRow)
{
    const QString typed[] = {QStringLiteral("\u540D\u524D\u3092"), QStringLiteral("Gyp"), QStringLiteral("\u30E1\u30E2\u30EA\u30FC 3")};
    for (const QSize window : {QSize(1366, 768), QSize(1920, 1080)}) {
        const std::string what = "Japanese " + std::to_string(window.width());
        SCOPED_TRACE(what);
        StartAppIn(true);
        ASSERT_FALSE(HasFatalFailure());
        m_frame->resize(window);
        m_frame->show();
        m_doc->CreateUnit(1, TRUE);
        QApplication::processEvents();
        CMemorySelectView* view = m_frame->MemoryTabBar()->View();
        view->OnRowClicked(2);
        view->OnRowClicked(2);
        view->OnTimer(CMemorySelectView::kRenameTimer);
        CInplaceEdit* edit = view->NameEditor();
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible());
        EXPECT_EQ(edit->geometry(), view->List()->NameRect(2)) << "the edit lies on the row's name";
        for (const QString& text : typed) {
            SCOPED_TRACE(text.toStdString());
            CommitTyped(*edit, text);
            ASSERT_EQ(edit->text(), text);
            EXPECT_EQ(InkLeftOfCaret(*edit).Rows(), WholeInkRows(*edit, text)) << "every row of its glyphs shows";
            LeavePicture(edit, QStringLiteral("memory-rename"),
                         QString::fromStdString(what) + QStringLiteral(" ") + QString::number(&text - typed));
        }
        // The rename ends before the program does.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(edit, &escape);
        ASSERT_FALSE(edit->isVisible());
        ExitApp();
    }
}
