// The unit template's save dialog, opened from the Unit menu as the user opens it, on each
// desktop: the comment box takes Return but gives Tab to the next control, a long line scrolls
// sideways instead of wrapping, and the file filter reads the same in every language.
#include "../RunningAppFixture.h"
#include "CMainMenu.h"
#include "CTmpl1Dlg.h"
#include "security/ModalDriver.h"

#include <QAction>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

class TemplateSaveDialog : public RunningOnScreenTest
{
};

} // namespace

TEST_P(TemplateSaveDialog, TabLeavesTheCommentAndALongLineScrollsSideways)
{
    ASSERT_NE(m_doc->CreateUnit(1, TRUE), nullptr);
    m_frame->OnIdleUpdateCmdUI();
    bool ran = false;
    WhenModal<CTmpl1Dlg>([&](CTmpl1Dlg* dialog) {
        ran = true;
        EXPECT_EQ(dialog->FileDialog()->nameFilters().join(QLatin1Char('|')).toStdString(), "Template Files (*.q5c)");
        QPlainTextEdit* comment = dialog->CommentEdit();
        comment->setFocus();
        const QString line = QStringLiteral("The stage left rack: lectern microphones on inputs 1 to 4, the choir on 5 to 8, "
                                            "the band's stereo returns on 9 to 12, and the hall's own speakers on outputs 1 to 8");
        QTest::keyClicks(comment, line);
        QTest::keyClick(comment, Qt::Key_Return);
        QTest::keyClicks(comment, QStringLiteral("second"));
        QTest::keyClick(comment, Qt::Key_Tab);
        EXPECT_EQ(comment->toPlainText().toStdString(), (line + QStringLiteral("\nsecond")).toStdString());
        EXPECT_NE(dialog->focusWidget(), comment) << "Tab moves on to the next control";
        EXPECT_GT(QFontMetrics(comment->font()).horizontalAdvance(line), comment->viewport()->width());
        EXPECT_EQ(comment->document()->firstBlock().layout()->lineCount(), 1) << "the long line is not wrapped";
        EXPECT_GT(comment->horizontalScrollBar()->maximum(), 0);
        dialog->reject();
    });
    m_frame->Menu().Action(ID_UNIT_SAVE_TEMPLATE)->trigger();
    EXPECT_TRUE(ran);
}

INSTANTIATE_TEST_SUITE_P(Screens, TemplateSaveDialog, ::testing::ValuesIn(kEveryScreen), ScreenSettingName);
