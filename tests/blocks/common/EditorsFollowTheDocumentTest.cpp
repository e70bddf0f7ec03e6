// Every open editor page follows the document through the program's own frame: the actions of
// the Edit menu, a recalled memory and data from the unit reach every page, and no page
// outlives the block manager it edits.
#include "EditorFrameFixture.h"

#include "CCGView2.h"
#include "CCompMan.h"
#include "CCrosspointGrid.h"
#include "CCurveSet.h"
#include "CEQBandTable.h"
#include "CEQTabView.h"
#include "CGraphPoint.h"
#include "CMatrixView.h"
#include "CNotifySpinButton.h"
#include "CTotalRespMan.h"
#include "CTotalRespTabView.h"
#include "CommandIds.h"
#include "ElementType.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

using EditorsFollowTheDocumentTest = EditorFrameTest;

void DoubleClick(QWidget* target, QPoint at)
{
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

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

TEST_F(EditorsFollowTheDocumentTest, ARoutingSwitchedOffInTheMatrixDropsTheOutputResponsePath)
{
    Command(ID_VIEW_RESPONSE);
    ClickBlock(0, ET_MATRIX);
    auto* matrix = FindPage<CMatrixTabView>();
    auto* response = FindPage<CTotalRespTabView>();
    ASSERT_NE(matrix, nullptr);
    ASSERT_NE(response, nullptr) << "the Output Response opens beside the matrix";
    auto* total = response->GetManagerAs<CTotalRespMan>();
    ASSERT_NE(total, nullptr);
    // Input 3 routed to output 1 in the matrix and chosen as output 1's source.
    CCrosspointGrid* grid = matrix->Grid();
    const QPoint crosspoint = grid->GetCellRect(0, 2).center();
    DoubleClick(grid, crosspoint);
    response->OnSourceCommand(0, CTotalRespView::ID_SOURCE_INPUT + 2);
    ASSERT_NE(total->GetPath(0), nullptr);
    ASSERT_EQ(response->GetSourceButton(0)->text(), QStringLiteral("Input 3"));

    DoubleClick(grid, crosspoint);
    EXPECT_EQ(total->GetPath(0), nullptr) << "the path through the removed crosspoint is dropped";
    EXPECT_EQ(response->GetSourceButton(0)->text(), QStringLiteral("Off"));
}

TEST_F(EditorsFollowTheDocumentTest, TheOneChannelCompressorMovesItsResponseNodeWithItsGain)
{
    ClickBlock(2, ET_INPUT_COMP);
    auto* page = FindPage<CCGTabView2>();
    ASSERT_NE(page, nullptr);
    auto* comp = page->GetManagerAs<CCompMan>();
    ASSERT_EQ(comp->GetCurrentChannel(), 2);
    const auto b0 = [comp] { return comp->GetCurveSet(2)->GetPoint(0)->GetCoefficients().GetAt(0)->b0; };
    EXPECT_NEAR(b0(), 1.0, 1e-3);
    emit page->ColumnAt(0).spin[CDynFormView::Gain]->deltaPos(+1);
    emit page->ColumnAt(0).spin[CDynFormView::Gain]->released();
    ASSERT_EQ(comp->GetGain(2, -1), 1);
    EXPECT_NEAR(b0(), 1.122, 1e-3) << "the node of the channel follows the gain at once";
}
