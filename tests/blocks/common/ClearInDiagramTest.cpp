// Edit > Clear puts the block selected in the diagram back to its initial values; it is a menu
// command only: the Delete key pressed in the diagram changes nothing.
#include "EditorFrameFixture.h"
#include "CGainMan.h"
#include "CGainView.h"
#include "CommandIds.h"
#include "ElementType.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class ClearInDiagramTest : public EditorFrameTest
{
};

} // namespace

TEST_F(ClearInDiagramTest, TheDeleteKeyResetsNothingAndEditClearResetsTheBlock)
{
    ShowActive(QSize(1366, 768));
    ClickBlock(0, ET_INPUT_FADER);
    Settle();
    auto* page = FindPage<CGainTabView>();
    ASSERT_NE(page, nullptr);
    CGainMan* fader = page->Manager();
    ASSERT_NE(fader, nullptr);
    const int initial = fader->GetLevel(0, -1);
    const int edited = initial != 0 ? 0 : -100;
    fader->SetLevel(0, edited);
    ASSERT_EQ(fader->GetLevel(0, -1), edited);

    Flow()->setFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), Flow());
    QTest::keyClick(m_frame->windowHandle(), Qt::Key_Delete);
    Settle();
    EXPECT_EQ(fader->GetLevel(0, -1), edited) << "the Delete key reset the block";

    Command(ID_EDIT_CLEAR);
    EXPECT_EQ(fader->GetLevel(0, -1), initial);
}
