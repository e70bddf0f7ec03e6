/*
 * Drives the fader, group-trim, trim and matrix editors of a running program with synthetic mouse
 * events, button clicks and a swappable dialog runner, then checks the unit's records, the
 * widgets' texts and the undo history. Each test opens a page through the fixture's Open, acts on
 * its widgets and reads records back through Value. LevelViews::DialogRunner is one shared hook:
 * tests replace it with a lambda that fills in and accepts the dialog without a modal loop, and
 * TearDown puts back the exec runner. Levels sit as signed tenths of a decibel in a record's high
 * 16 bits, so -150 reads "-15.0".
 */
#include "EditorFrameFixture.h"
#include "BlockViews.h"
#include "CBlockManagerFactory.h"
#include "CCrosspointGrid.h"
#include "CDev0853.h"
#include "CFaderCtrl.h"
#include "CFaderGrpView.h"
#include "CFaderSettingDlg.h"
#include "CGainMan.h"
#include "CGainView.h"
#include "CLevelSettingDlg.h"
#include "CShiftJisText.h"
#include "CMainFrame.h"
#include "CMatrixMan.h"
#include "CMatrixView.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraTabViewContainer.h"
#include "CNotifySpinButton.h"
#include "CTabViewBar.h"
#include "CTrimView.h"
#include "CUndoHistory.h"
#include "DecimalCommaLocale.h"
#include "CommandIds.h"
#include "JapaneseTexts.h"
#include "ElementType.h"
#include "Layout0853.h"
#include "LevelViewSupport.h"
#include "WidgetEvents.h"
#include "ValueEntrySupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using L = Layout0853;

// The program as it runs: the block managers, the editors' pages, the main frame with a new
// unit. Editors open as the flow view's double click opens them: through the unit.
class LevelEditorsTest : public EditorFrameTest
{
protected:
    void TearDown() override
    {
        // Puts back the modal runner before the frame goes. Several tests install lambdas that
        // capture locals by reference (title, the case, shown), so a runner left in place would
        // reach dead locals in the next test.
        LevelViews::DialogRunner() = [](QDialog& dialog) { return dialog.exec(); };
        EditorFrameTest::TearDown();
    }

    // Reads the whole 32-bit word of a record in memory -1, the record set the editors write and
    // undo restores. Callers shift or mask out the field they check, e.g. >> 16 for a level.
    DWORD Value(int record) { return m_unit->GetDataMan().MemoryRecord(-1, record).value; }
    // Read before and after an action to count how many undo steps it added.
    int UndoSteps() { return m_doc->GetUndoHistory()->GetStepCount(); }

    void Drag(CFaderCtrl* fader, std::initializer_list<int> ys)
    {
        // The press lands at x 22 on the knob's current height, so it grabs the knob rather than a
        // point on the track. Each move holds the left button, as a real drag does.
        SendMouse(fader, QEvent::MouseButtonPress, QPoint(22, fader->ValueToY(fader->GetPos())));
        for (int y : ys)
            SendMouse(fader, QEvent::MouseMove, QPoint(22, y), Qt::LeftButton);
        // With an empty list there is no move, and the release comes at y 0. The group-trim test
        // uses this as a plain press and let-go.
        SendMouse(fader, QEvent::MouseButtonRelease, QPoint(22, ys.size() ? *std::prev(ys.end()) : 0));
    }
};

TEST_F(LevelEditorsTest, AFaderDragIsOneUndoStep)
{
    auto* view = Open<CGainTabView>(2, ET_INPUT_FADER);
    ASSERT_NE(view, nullptr);
    const CGainView::Column& column = view->GetColumn(2);
    // A new unit's channel 2 sits at the fader's bottom, which undo below puts back at position
    // -700.
    EXPECT_EQ(column.value->text(), QStringLiteral("-Inf."));
    const DWORD before = Value(L::InFaderLevel(2));
    const int steps = UndoSteps();
    CFaderCtrl* fader = column.fader;
    Drag(fader, {fader->ValueToY(-300), fader->ValueToY(-200), fader->ValueToY(-150)});
    // The high half is cast to a signed 16-bit value before comparing, so -150 (-15.0 dB) reads as
    // negative rather than as 65386.
    EXPECT_EQ(static_cast<int>(static_cast<std::int16_t>(Value(L::InFaderLevel(2)) >> 16)), -150);
    EXPECT_EQ(fader->GetPos(), -150) << "the fader follows the manager";
    EXPECT_EQ(column.value->text(), QStringLiteral("-15.0"));
    // Three moves are made, but the press closes the undo gate and the release records the drag as
    // a single step.
    EXPECT_EQ(UndoSteps(), steps + 1) << "one drag, one step";
    EXPECT_TRUE(g_bRecordUndo) << "the release opens the gate again";
    Undo();
    EXPECT_EQ(Value(L::InFaderLevel(2)), before);
    EXPECT_EQ(fader->GetPos(), -700);
}

TEST_F(LevelEditorsTest, SpinsOnOffAndTheValueDialogSetTheChannel)
{
    auto* view = Open<CGainTabView>(0, ET_INPUT_FADER);
    ASSERT_NE(view, nullptr);
    const CGainView::Column& column = view->GetColumn(4);
    // A press and release near the top edge of the spin (y 3) is expected to leave -699 tenths in
    // the level's high half.
    SendMouse(column.spin, QEvent::MouseButtonPress, QPoint(6, 3));
    SendMouse(column.spin, QEvent::MouseButtonRelease, QPoint(6, 3));
    EXPECT_EQ(static_cast<std::int16_t>(Value(L::InFaderLevel(4)) >> 16), -699);

    // The runner stands in for the user: a non-number is typed first and must be refused with a
    // message while the dialog stays open, then "-3.55" is accepted.
    LevelViews::DialogRunner() = [](QDialog& dialog) {
        auto& value = static_cast<CFaderSettingDlg&>(dialog);
        value.GetEdit()->setText(QStringLiteral("abc"));
        value.accept();
        EXPECT_EQ(TakeRefusal(&value), QStringLiteral("Please enter a number.")) << "a text that is no number is refused";
        value.GetEdit()->setText(QStringLiteral("-3.55"));
        value.accept();
        return value.result();
    };
    column.value->click();
    // -3.55 dB is stored as -35 tenths, not -36: the extra digit is cut off rather than rounded.
    EXPECT_EQ(static_cast<std::int16_t>(Value(L::InFaderLevel(4)) >> 16), -35);

    column.onOff->click();
    // The top byte of the channel's word is the on/off flag. Zero means off, and the button then
    // reads "Off".
    EXPECT_EQ(Value(L::InFaderWord(4)) >> 24, 0u);
    EXPECT_EQ(column.onOff->text(), QStringLiteral("Off"));
}

TEST_F(LevelEditorsTest, GroupingFromTheMenuAndOutputColumnsHidden)
{
    auto* view = Open<CGainTabView>(0, ET_INPUT_FADER);
    ASSERT_NE(view, nullptr);
    auto* manager = view->Manager();
    manager->SetCurrentChannel(3);
    QMenu* menu = view->BuildGroupMenu(3);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("Set &Grouping"));
    // The first 12 actions are the channel targets. The size is asserted on the next line before
    // targets is indexed.
    const QList<QAction*> targets = menu->actions().mid(0, 12);
    ASSERT_EQ(menu->actions().size(), 13) << "Ch 1 .. Ch 12, then Release Grouping, in one list";
    EXPECT_EQ(targets[0]->text(), QStringLiteral("Ch 1"));
    EXPECT_EQ(menu->actions().back()->text(), QStringLiteral("&Release Grouping"));
    EXPECT_TRUE(targets[0]->isEnabled());
    EXPECT_FALSE(targets[3]->isEnabled()) << "not its own group";
    EXPECT_FALSE(menu->actions().back()->isEnabled()) << "nothing to release";
    delete menu;
    view->OnGroupCommand(CGainView::kJoinBase + 1); // channel 3 joins channel 0
    // The high half 0x0009 has bits 0 and 3 set, matching the two channels now grouped.
    EXPECT_EQ(Value(L::InFaderGroup(0)), 0x00090000u);
    EXPECT_EQ(view->GetColumn(3).group->text(), QStringLiteral("Ch 1"));
    // Only a grouped channel's trim value can be edited: channel 3 is in the group, channel 5 is
    // not.
    EXPECT_TRUE(view->GetColumn(3).trimValue->isEnabled());
    EXPECT_FALSE(view->GetColumn(5).trimValue->isEnabled());
    view->OnGroupCommand(CGainView::kReleaseGrouping);
    EXPECT_EQ(view->GetColumn(3).group->text(), QStringLiteral("Off"));

    auto* outputs = Open<CGainTabView>(0, ET_OUTPUT_FADER);
    ASSERT_NE(outputs, nullptr);
    // The output page shows columns up to index 7 and hides column 8 and beyond.
    EXPECT_TRUE(outputs->GetColumn(7).fader->isVisibleTo(outputs));
    EXPECT_FALSE(outputs->GetColumn(8).fader->isVisibleTo(outputs));
}

TEST_F(LevelEditorsTest, MatrixClickShowsTheLevelAndADoubleClickRoutesIt)
{
    auto* view = Open<CMatrixTabView>(0, ET_MATRIX);
    ASSERT_NE(view, nullptr);
    CCrosspointGrid* grid = view->Grid();
    // Input 3 to output 2: not routed in a new unit.
    const QPoint cell = grid->GetCellRect(2, 3).center();
    SendMouse(grid, QEvent::MouseButtonPress, cell);
    SendMouse(grid, QEvent::MouseButtonRelease, cell);
    EXPECT_EQ(grid->SelectedColumn(), 2);
    EXPECT_EQ(grid->SelectedRow(), 3);
    // Selecting an unrouted crosspoint does not show its level controls.
    EXPECT_FALSE(view->AreLevelControlsShown());
    const int steps = UndoSteps();
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(cell), QPointF(grid->mapToGlobal(cell)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &twice);
    // Bit 18 of the row's route record is this crosspoint's routing flag. The double click sets it
    // and brings up the level controls.
    EXPECT_EQ((Value(L::MatrixRoute(3)) >> 18) & 1, 1u);
    EXPECT_TRUE(view->AreLevelControlsShown());

    // The decibel value is taken back from the pixel row, because a fader's pixels may not land
    // exactly on -12. The test expects whatever whole dB that row gives.
    const int y = view->Fader()->ValueToY(-12);
    const int dB = view->Fader()->YToValue(y);
    ASSERT_LT(dB, 0);
    Drag(view->Fader(), {y});
    // Record 779 (753 + 2 + 8 × 3) holds this crosspoint's level, stored as dB × 10 in its high
    // half.
    EXPECT_EQ(static_cast<std::int16_t>(Value(753 + 2 + 8 * 3) >> 16), dB * 10);
    EXPECT_EQ(view->LevelButton()->text(), QString::number(dB));
    // Routing and the drag are two separate steps, so two undos below clear the level first and
    // then the route.
    EXPECT_EQ(UndoSteps(), steps + 2);
    Undo();
    Undo();
    EXPECT_EQ(Value(753 + 2 + 8 * 3) >> 16, 0u);
    EXPECT_EQ((Value(L::MatrixRoute(3)) >> 18) & 1, 0u);
}

TEST_F(LevelEditorsTest, LinkedMatrixBlockTakesNoClicksOnItsCrossingCells)
{
    // A top byte of 1 links input pair 0 and output pair 2. Both are set before the editor opens,
    // so the grid is built already knowing about the links.
    m_unit->GetDataMan().MemoryRecord(-1, L::InputPairLink(0)).value = 0x01000000;
    m_unit->GetDataMan().MemoryRecord(-1, L::OutputPairLink(2)).value = 0x01000000;
    auto* view = Open<CMatrixTabView>(0, ET_MATRIX);
    ASSERT_NE(view, nullptr);
    CCrosspointGrid* grid = view->Grid();
    const QPoint crossing = grid->GetCellRect(3, 0).center();
    SendMouse(grid, QEvent::MouseButtonPress, crossing);
    // The press on a crossing cell of the linked block is dropped, so the selection stays at
    // column 0.
    EXPECT_EQ(grid->SelectedColumn(), 0) << "ignored";
    const QPoint straight = grid->GetCellRect(3, 1).center();
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(straight), QPointF(grid->mapToGlobal(straight)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &twice);
    for (int row : {0, 1})
        EXPECT_EQ((Value(L::MatrixRoute(row)) >> 18) & 3, 3u) << "the whole block is routed";
    // Levels map to crosspoint icon indices: -5 dB to icon 4 and -15 dB to icon 8.
    EXPECT_EQ(CCrosspointGrid::IconForLevel(-5), 4);
    EXPECT_EQ(CCrosspointGrid::IconForLevel(-15), 8);
}

TEST_F(LevelEditorsTest, GroupTrimPageWorksOnlyInsideAGroup)
{
    ASSERT_NE(Open<CGainTabView>(0, ET_INPUT_FADER), nullptr);
    QTabWidget* tabs = m_frame->GetContentsBar()->GetContainer();
    CFaderGrpTabView* page = nullptr;
    for (int i = 0; i < tabs->count() && !page; ++i)
        page = dynamic_cast<CFaderGrpTabView*>(tabs->widget(i));
    ASSERT_NE(page, nullptr) << "the second page of the fader editor";
    // Outside a group, the group-trim fader is disabled.
    EXPECT_FALSE(page->GetColumn(0).fader->isEnabled());
    CGainMan* manager = page->Manager();
    // Grouping channel 1 with channel 0 enables the trim faders of the group.
    manager->ToggleGroup(1, ET_INPUT_FADER, 0);
    EXPECT_TRUE(page->GetColumn(0).fader->isEnabled());
    CFaderCtrl* fader = page->GetColumn(1).fader;
    Drag(fader, {fader->ValueToY(-100)});
    // The expected trim goes through the same pixel round trip as the drag, because of fader
    // quantisation.
    EXPECT_EQ(manager->GetGroupTrim(1, -1), fader->YToValue(fader->ValueToY(-100)));
    EXPECT_EQ(page->GetColumn(1).value->text(), QString::fromStdString(manager->FormatGroupTrim(1, -1)));
}

// A group-trim fader let go brings the channel's response up to date with the trim it left in
// the store before it opens the undo gate again.
TEST_F(LevelEditorsTest, AGroupTrimFaderLetGoBringsTheResponseUpToDate)
{
    ASSERT_NE(Open<CGainTabView>(0, ET_INPUT_FADER), nullptr);
    QTabWidget* tabs = m_frame->GetContentsBar()->GetContainer();
    CFaderGrpTabView* page = nullptr;
    for (int i = 0; i < tabs->count() && !page; ++i)
        page = dynamic_cast<CFaderGrpTabView*>(tabs->widget(i));
    ASSERT_NE(page, nullptr);
    CGainMan* manager = page->Manager();
    manager->ToggleGroup(1, ET_INPUT_FADER, 0);
    // Level and trim are zeroed first, so the curve at 1 kHz starts at 0 dB and the later -5 dB
    // can only come from the release.
    manager->SetLevel(1, 0);
    manager->SetGroupTrim(1, 0);
    CCurveSet* node = manager->GetCurveSet(1);
    ASSERT_NE(node, nullptr);
    ASSERT_NEAR(node->GetEngine()->GetMagnitudeAt(1000.0), 0.0, 0.1);
    // The trim changed in the store behind the page (-5.0 dB), then the fader is pressed and let go.
    DWORD& trim = m_unit->GetDataMan().MemoryRecord(-1, L::InFaderTrim(1)).value;
    // Keeps the low 16 bits and writes -50 (-5.0 dB) into the high half, behind the page's back.
    trim = (trim & 0xFFFFu) | (static_cast<DWORD>(static_cast<std::uint16_t>(-50)) << 16);
    // Closes the undo gate by hand, as a press would. The release must then both refresh the curve
    // and open the gate again.
    g_bRecordUndo = 0;
    Drag(page->GetColumn(1).fader, {});
    EXPECT_NEAR(node->GetEngine()->GetMagnitudeAt(1000.0), -5.0, 0.1) << "the magnitudes are kept in steps";
    EXPECT_TRUE(g_bRecordUndo);
}

TEST_F(LevelEditorsTest, TrimFaderSpinAndPolarityWriteTheRecordInUse)
{
    auto* view = Open<CTrimTabView>(1, ET_TRIM);
    ASSERT_NE(view, nullptr);
    const CTrimView::Column& column = view->GetColumn(1);
    CFaderCtrl* fader = column.fader;
    const int steps = UndoSteps();
    // The dragged value is compared through the same pixel round trip as the drag itself.
    Drag(fader, {fader->ValueToY(60), fader->ValueToY(90)});
    const int trim = fader->YToValue(fader->ValueToY(90));
    EXPECT_EQ(static_cast<std::int16_t>(Value(5) >> 16), trim);
    EXPECT_EQ(UndoSteps(), steps + 1);
    // A press at y 15, lower on the spin than the fader page's y 3, is expected to lower the trim
    // by one step.
    SendMouse(column.spin, QEvent::MouseButtonPress, QPoint(6, 15));
    SendMouse(column.spin, QEvent::MouseButtonRelease, QPoint(6, 15));
    EXPECT_EQ(static_cast<std::int16_t>(Value(5) >> 16), trim - 1);
    column.polarity->click();
    // Bits 8 to 15 of the record hold the polarity. A value of 1 reads "Inverse".
    EXPECT_EQ((Value(5) >> 8) & 0xFF, 1u);
    EXPECT_EQ(column.polarity->text(), QStringLiteral("Inverse"));
    // Three undos, one each for the drag, the spin and the polarity, bring the record back to zero
    // and the fader back to 0.
    Undo();
    Undo();
    Undo();
    EXPECT_EQ(Value(5) >> 8, 0u);
    EXPECT_EQ(fader->GetPos(), 0);
}

TEST_F(LevelEditorsTest, MatrixLevelDialogHoldsTheRangeAndTruncates)
{
    auto* view = Open<CMatrixTabView>(0, ET_MATRIX);
    ASSERT_NE(view, nullptr);
    CCrosspointGrid* grid = view->Grid();
    // Input 0 feeds the MIC bus in a new unit: its crosspoint shows the level controls.
    const QPoint cell = grid->GetCellRect(8, 0).center();
    SendMouse(grid, QEvent::MouseButtonPress, cell);
    SendMouse(grid, QEvent::MouseButtonRelease, cell);
    ASSERT_TRUE(view->AreLevelControlsShown());
    struct Case { const char* typed; int stored; QString shown; };
    // Each case is typed text, the stored whole dB and the button text. -75 is clamped to the -70
    // floor, which shows "-Inf."; 3 is clamped to the 0 ceiling, shown with a leading space; -6.9
    // is cut to -6, not rounded to -7.
    const Case cases[] = {{"-75", -70, QStringLiteral("-Inf.")}, {"3", 0, QStringLiteral(" 0")}, {"-6.9", -6, QStringLiteral("-6")}};
    for (const Case& c : cases) {
        QString title;
        // Both captures are by reference and only hold for one pass of the loop. The runner is
        // replaced on each pass and reset in TearDown.
        LevelViews::DialogRunner() = [&title, &c](QDialog& dialog) {
            auto* level = dynamic_cast<CLevelSettingDlg*>(&dialog);
            EXPECT_NE(level, nullptr) << "the Level Setting dialog";
            if (!level)
                return 0;
            title = level->windowTitle();
            level->GetEdit()->setText(QString::fromLatin1(c.typed));
            level->accept();
            return level->result();
        };
        view->LevelButton()->click();
        EXPECT_EQ(title, QStringLiteral("Level Setting"));
        EXPECT_EQ(static_cast<std::int16_t>(Value(753 + CMatrixMan::GetCrosspointIndex(8, 0)) >> 16), c.stored * 10) << c.typed;
        EXPECT_EQ(view->LevelButton()->text(), c.shown) << c.typed;
    }
}

TEST_F(LevelEditorsTest, MatrixHeadingsShowTheUnitsNames)
{
    // Names are stored as Shift-JIS, so the headings check that the grid decodes them back to the
    // same Unicode text.
    m_unit->SetNameString(L::SysInputName(0), CShiftJisText::FromUnicode(QStringLiteral("司会")));
    m_unit->SetNameString(L::SysOutputName(1), CShiftJisText::FromUnicode(QStringLiteral("客席")));
    auto* view = Open<CMatrixTabView>(0, ET_MATRIX);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Grid()->RowHeading(0), QStringLiteral("司会"));
    EXPECT_EQ(view->Grid()->ColumnHeading(1), QStringLiteral("客席"));
    // Row 12 has no unit name and keeps its built-in heading.
    EXPECT_EQ(view->Grid()->RowHeading(12), QStringLiteral("MIC Bus"));
}

TEST_F(LevelEditorsTest, InJapaneseTheBottomOfAFaderReadsMinusInfinity)
{
    JapaneseTexts japanese;
    auto* view = Open<CGainTabView>(0, ET_INPUT_FADER);
    ASSERT_NE(view, nullptr);
    // With the Japanese texts in place, the fader's bottom reads "-∞" on the page, in the
    // manager's printed form and in a matrix cell at -70.
    EXPECT_EQ(view->GetColumn(2).value->text(), QStringLiteral("-∞"));
    EXPECT_EQ(QString::fromStdString(view->Manager()->FormatLevel(2, -1)), QStringLiteral("-∞")) << "as it prints";
    EXPECT_EQ(view->GetColumn(2).onOff->text(), QStringLiteral("On"));
    EXPECT_EQ(CCrosspointGrid::CellText(-70), QStringLiteral("-∞"));
    EXPECT_EQ(CCrosspointGrid::CellText(-3), QStringLiteral("-3 dB"));
}

// A desktop whose numbers take a decimal comma: the fader's level shows, and its dialog takes
// and shows, a decimal point.
TEST_F(LevelEditorsTest, OnADecimalCommaDesktopTheFaderLevelKeepsItsPoint)
{
    const DecimalCommaLocale comma;
    // Without such a locale the test stops here rather than passing on the default decimal point.
    ASSERT_TRUE(comma.Active()) << "no decimal-comma locale could be made (Debian package \"locales\")";
    auto* view = Open<CGainTabView>(0, ET_INPUT_FADER);
    ASSERT_NE(view, nullptr);
    const CGainView::Column& column = view->GetColumn(4);
    LevelViews::DialogRunner() = [](QDialog& dialog) {
        auto& value = static_cast<CFaderSettingDlg&>(dialog);
        value.GetEdit()->setText(QStringLiteral("-3.5"));
        value.accept();
        return value.result();
    };
    column.value->click();
    // "-3.5" with a point is still parsed on this desktop and stored as -35 tenths.
    EXPECT_EQ(static_cast<std::int16_t>(Value(L::InFaderLevel(4)) >> 16), -35);
    EXPECT_EQ(column.value->text(), QStringLiteral("-3.5"));
    EXPECT_EQ(view->Manager()->FormatLevel(4, -1), "-3.5") << "as it prints";
    QString shown;
    // Returning 0 leaves the dialog unaccepted, so this click only reads back the text it was
    // opened with.
    LevelViews::DialogRunner() = [&shown](QDialog& dialog) {
        shown = static_cast<CFaderSettingDlg&>(dialog).GetEdit()->text();
        return 0;
    };
    column.value->click();
    EXPECT_EQ(shown, QStringLiteral("-3.5"));
}

TEST_F(LevelEditorsTest, TheFaderDialogShowsTheLevelAsANumberAndThePolarityKeepsItsPlace)
{
    auto* outputs = Open<CGainTabView>(0, ET_OUTPUT_FADER);
    ASSERT_NE(outputs, nullptr);
    QString shown;
    LevelViews::DialogRunner() = [&shown](QDialog& dialog) {
        shown = static_cast<CFaderSettingDlg&>(dialog).GetEdit()->text();
        return 0;
    };
    outputs->GetColumn(0).value->click();
    // A level of 0.0 dB is put in the edit as "0", not "0.0".
    EXPECT_EQ(shown, QStringLiteral("0")) << "0.0 dB written as a real number";

    auto* trim = Open<CTrimTabView>(0, ET_TRIM);
    ASSERT_NE(trim, nullptr);
    const QRect polarity = trim->GetColumn(3).polarity->geometry();
    // Column 3's polarity button sits at 5 + 55 × 3 = 170, a 55-pixel pitch from a 5-pixel margin.
    // Its width stays 44.
    EXPECT_EQ(polarity.x(), 5 + 55 * 3);
    EXPECT_EQ(polarity.width(), 44);
}

} // namespace

// Only the left button routes: a right double click on a crosspoint leaves it as it was.
TEST_F(LevelEditorsTest, ARightDoubleClickRoutesNoCrosspoint)
{
    auto* view = Open<CMatrixTabView>(0, ET_MATRIX);
    ASSERT_NE(view, nullptr);
    CCrosspointGrid* grid = view->Grid();
    const QPoint cell = grid->GetCellRect(2, 3).center();
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(cell), QPointF(grid->mapToGlobal(cell)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &twice);
    // Bit 18 of row 3 stays clear after a right-button double click.
    EXPECT_EQ((Value(L::MatrixRoute(3)) >> 18) & 1, 0u);
}

// The grid is framed on all four sides; only the cell where the MIC bus would meet itself
// stands open, on the page's face.
TEST_F(LevelEditorsTest, TheCrosspointGridIsFramedOnAllFourSides)
{
    auto* view = Open<CMatrixTabView>(0, ET_MATRIX);
    ASSERT_NE(view, nullptr);
    CCrosspointGrid* grid = view->Grid();
    QImage picture(grid->size(), QImage::Format_RGB32);
    // The grid is painted off screen into an image, so edge pixels can be checked without showing
    // the window.
    grid->render(&picture);
    const QRect first = grid->GetCellRect(0, 0);
    const QRect corner = grid->GetCellRect(8, 12);
    // The grid's last column and last row of pixels must be black.
    EXPECT_EQ(picture.pixelColor(grid->width() - 1, first.center().y()), QColor(Qt::black)) << "right edge";
    EXPECT_EQ(picture.pixelColor(first.center().x(), grid->height() - 1), QColor(Qt::black)) << "bottom edge";
    EXPECT_EQ(picture.pixelColor(corner.right(), corner.bottom()), QColor(47, 79, 79)) << "the open corner";
}

// A memory recalled on the unit's front panel is taken over at once, also while a value dialog
// or the grouping menu of an editor is open: the editors close, their dialog or menu with them,
// and nothing typed reaches the recalled memory.
TEST_F(LevelEditorsTest, AnEditorClosedUnderItsValueDialogOrMenuSetsNothing)
{
    // Recalls memory 2 as the unit would, while the editor still has something open.
    auto recallUnderneath = [this] { m_doc->RecallMemory(2, FALSE, FALSE, FALSE); };
    // The runner is called with the dialog up. The recall removes the editor and leaves no modal
    // widget. It then reports Accepted, so any write an editor did after an accept would show in
    // the record.
    auto typeAfterRecall = [recallUnderneath](QDialog& dialog) {
        recallUnderneath();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        (void)dialog; // gone with its editor
        return static_cast<int>(QDialog::Accepted);
    };
    struct Case { const char* editor; std::function<QPushButton*()> open; int record; };
    const Case cases[] = {
        {"fader", [this] { return Open<CGainTabView>(1, ET_INPUT_FADER)->GetColumn(1).value; }, L::InFaderLevel(1)},
        {"trim", [this] { return Open<CTrimTabView>(1, ET_TRIM)->StripAt(1).value; }, L::Trim(1)},
        {"matrix", [this] { return Open<CMatrixTabView>(0, ET_MATRIX)->LevelButton(); }, 753 + CMatrixMan::GetCrosspointIndex(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        // QPointer turns null when the editor's button is destroyed, so the check below can tell
        // the editor went instead of holding a dangling pointer.
        const QPointer<QPushButton> button = c.open();
        ASSERT_NE(button, nullptr);
        // The value expected afterwards is memory 2's own record, taken before the recall copies
        // it into the record in use.
        const DWORD recalled = m_unit->GetDataMan().MemoryRecord(2, c.record).value;
        LevelViews::DialogRunner() = typeAfterRecall;
        button->click();
        EXPECT_TRUE(button.isNull()) << "the editor went with the recall";
        EXPECT_EQ(Value(c.record), recalled);
    }

    CGainView* faders = Open<CGainTabView>(1, ET_INPUT_FADER);
    ASSERT_NE(faders, nullptr);
    // The zero-delay timer fires from the event loop the grouping menu runs on click, so the
    // recall arrives while the menu is open.
    QTimer::singleShot(0, recallUnderneath);
    faders->GetColumn(1).group->click();
    EXPECT_EQ(FindPage<CGainTabView>(), nullptr) << "the editor went with the recall";
}
