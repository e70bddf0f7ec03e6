// Every open editor page follows the document through the program's own frame: the actions of
// the Edit menu, a recalled memory and data from the unit reach every page, and no page
// outlives the block manager it edits.
#include "EditorFrameFixture.h"

#include "CEQBandTable.h"
#include "CEQTabView.h"
#include "CommandIds.h"
#include "ElementType.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

using EditorsFollowTheDocumentTest = EditorFrameTest;

} // namespace

TEST_F(EditorsFollowTheDocumentTest, Smoke)
{
    ClickBlock(0, ET_INPUT_EQ);
    auto* view = FindPage<CEQTabView>();
    ASSERT_NE(view, nullptr);
    const QString before = view->GetTable()->item(0, 1)->text();
    view->Spin(0, true);
    view->SpinReleased();
    const QString edited = view->GetTable()->item(0, 1)->text();
    EXPECT_NE(before, edited);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(view->GetTable()->item(0, 1)->text(), before);
}
