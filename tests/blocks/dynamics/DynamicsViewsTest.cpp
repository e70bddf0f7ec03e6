/*
 * Tests for the Comp All and Leveler All tables and the one-channel editor with its graph, run
 * against the fixture's unit rather than the program's window. Each view is made by Open while its
 * manager is current, kept by the fixture and destroyed in TearDown before the managers are reset.
 * The tests press buttons, answer the value dialog, trigger menu items, emit spin signals and
 * drive the mouse on the graph. They then check the manager's values, the number of undo steps,
 * the buttons' texts and the pixels of a rendered picture.
 */
#include "BlockSupport.h"
#include "BlockViews.h"
#include "CBlockManagerFactory.h"
#include "CCGView2.h"
#include "CCompMan.h"
#include "CDynChannel.h"
#include "CDynGraphWnd.h"
#include "CDynTableView.h"
#include "CCurveSet.h"
#include "CResponseEngine.h"
#include "CNotifySpinButton.h"
#include "CViewRegistry.h"
#include "DecimalCommaLocale.h"
#include "JapaneseTexts.h"
#include "Unit0853Fixture.h"
#include "UndoGates.h"
#include "UserMessages.h"
#include "ValueEntrySupport.h"

#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using L = Layout0853;

// Yields nullptr when the list is empty, and also when its first manager is not a T, since
// dynamic_cast gives null for a pointer of another type.
template <typename T>
T* First(CWndManList& list)
{
    return list.empty() ? nullptr : dynamic_cast<T*>(list.front());
}

// Adds ownership of the opened views and shortcuts to the first output and input Comp/Leveler
// managers and to the document's undo list.
class DynamicsViewsTest : public Unit0853Test
{
protected:
    // Each test may leave values, modes or a current channel set on the managers, so they are
    // reset before the next test starts.
    void TearDown() override
    {
        // The views go first, while the managers they were opened on still exist; the managers are
        // reset only after that.
        views.clear();
        unit->ResetManagers(-1);
        Unit0853Test::TearDown();
    }

    // Each test that uses these checks for nullptr or goes on to use the pointer; the input and
    // output lists are separate.
    CCompMan* OutputComp() { return First<CCompMan>(unit->GetOutputCompManList()); }
    CCompMan* InputComp() { return First<CCompMan>(unit->GetInputCompManList()); }

    // A view as the tab bar makes it: created while its manager is current, then updated.
    template <typename View>
    View* Open(CCompMan* manager)
    {
        // Construction happens inside the scope, so the manager is current only while the view's
        // constructor runs, which is how the tab bar makes a page.
        View* view = nullptr;
        {
            // The scope ends at the closing brace, before OnInitialUpdate, so the update and
            // everything after it run with whatever manager was current before.
            CurrentManagerScope scope(manager);
            view = new View(nullptr);
        }
        // The fixture owns the view from here on; the raw pointer that is returned stays valid
        // until TearDown clears the vector.
        views.emplace_back(view);
        // The view is given a fixed 700 x 400 size before its first update, so the pixel positions
        // the tests check (row tops, bar offsets) depend on this size.
        view->resize(700, 400);
        view->OnInitialUpdate();
        view->show();
        return view;
    }

    // The one-channel editor's graph of output 1 with a threshold and gain, and its picture.
    CDynGraphWnd* DrawnGraph(int threshold, int gain, QImage* picture)
    {
        // Threshold and gain are set on channel 0 after the editor opens, so the editor only
        // learns of them through the UM_VALUESCHANGED message sent next.
        CCompMan* comp = OutputComp();
        auto* editor = Open<CCGTabView2>(comp);
        comp->SetThreshold(0, threshold);
        comp->SetGain(0, gain);
        // Without this message the graph would still draw the values it had when it opened, not
        // the threshold and gain just set.
        editor->SendMessage(UM_VALUESCHANGED, 0, 0);
        CDynGraphWnd* graph = editor->Graph();
        *picture = QImage(graph->size(), QImage::Format_RGB32);
        graph->render(picture);
        return graph;
    }

    // Tests compare this count before and after an action to tell how many undo steps the action
    // recorded.
    int UndoSteps() { return doc.undo.GetStepCount(); }
    // Replays one step from the undo list, giving the redo list as the place that records the
    // reverse.
    void Undo() { doc.undo.Replay(&doc.redo); }

    CBlockManagerFactory factory;
    std::vector<std::unique_ptr<QWidget>> views;
};

// Types text into the open value dialog and presses OK.
void Answer(CDynFormView* view, const QString& text)
{
    // Being a void helper, a failed ASSERT here returns only from Answer; the calling test goes on
    // and reports its own later failures.
    ASSERT_NE(view->OpenDialog(), nullptr);
    view->OpenDialog()->GetEdit()->setText(text);
    view->OpenDialog()->accept();
}

} // namespace

TEST_F(DynamicsViewsTest, TheBlockOpensItsPagesByTheNamesItsManagerAsksFor)
{
    // Registering twice in a row checks that a repeated registration still leaves all three page
    // names known to the registry.
    RegisterBlockViews();
    RegisterBlockViews();
    for (const char* name : {"CCGTabView2", "CCGTabView", "CLVTabView"})
        EXPECT_TRUE(CViewRegistry::IsRegistered(name)) << name;
}

TEST_F(DynamicsViewsTest, CompAllOnTheOutputSideHasNoSwitchesAndEditsThroughItsDialogAndMenus)
{
    CCompMan* comp = OutputComp();
    ASSERT_NE(comp, nullptr);
    auto* table = Open<CCGTabView>(comp);
    const CDynFormView::Column& column = table->ColumnAt(2);
    // Columns 0 to 7 are shown and column 8 is not, matching the output side's eight channels.
    EXPECT_TRUE(table->IsColumnShown(7));
    EXPECT_FALSE(table->IsColumnShown(8)) << "eight outputs";
    EXPECT_TRUE(column.modeSwitch->isHidden());
    EXPECT_EQ(column.value[CDynFormView::Threshold]->y(), 18) << "rows start at the top";

    // Clicking a value button opens the dialog; the first answer is refused and the dialog stays
    // open, so the second Answer reaches the same dialog.
    column.value[CDynFormView::Threshold]->click();
    Answer(table, QStringLiteral("abc"));
    ASSERT_NE(table->OpenDialog(), nullptr) << "a non-number keeps the dialog open";
    EXPECT_EQ(TakeRefusal(table->OpenDialog()), QStringLiteral("Please enter an integer."));
    Answer(table, QStringLiteral("-12"));
    EXPECT_EQ(comp->GetThreshold(2, -1), -12);
    EXPECT_EQ(column.value[CDynFormView::Threshold]->text(), QStringLiteral("-12"));
    // Only the accepted "-12" counts as a step; the refused "abc" adds none.
    EXPECT_EQ(UndoSteps(), 1);

    column.value[CDynFormView::Ratio]->click();
    ASSERT_NE(table->OpenMenu(), nullptr);
    const QList<QAction*> items = table->OpenMenu()->actions();
    // The ratio menu has 8 items, and an item's index is the ratio value itself, which is why
    // GetRatio can index the list directly.
    ASSERT_EQ(items.size(), 8);
    EXPECT_TRUE(items[comp->GetRatio(2, -1)]->isChecked());
    items[comp->GetRatio(2, -1)]->trigger();
    EXPECT_EQ(UndoSteps(), 1) << "the checked item changes nothing";
    // Index 3 gives "4:1"; the menu indices and the stored values share one numbering.
    items[3]->trigger();
    EXPECT_EQ(comp->GetRatio(2, -1), 3);
    EXPECT_EQ(column.value[CDynFormView::Ratio]->text(), QStringLiteral("4:1"));

    // One undo takes back only the last step, the ratio; the threshold typed earlier stays at -12.
    Undo();
    EXPECT_NE(comp->GetRatio(2, -1), 3);
    EXPECT_EQ(comp->GetThreshold(2, -1), -12);
}

TEST_F(DynamicsViewsTest, AGainTypedIntoTheTableReachesTheResponseCurve)
{
    CCompMan* comp = OutputComp();
    ASSERT_NE(comp, nullptr);
    auto* table = Open<CCGTabView>(comp);
    const CDynFormView::Column& column = table->ColumnAt(2);
    // The channel is switched on first and asserted to be 1 before the gain is typed, so the
    // curve's engine reflects an active channel.
    column.onOff->click();
    ASSERT_EQ(comp->GetOnOff(2, -1), 1);
    column.value[CDynFormView::Gain]->click();
    Answer(table, QStringLiteral("-6"));
    ASSERT_EQ(comp->GetGain(2, -1), -6);
    CCurveSet* curve = comp->GetCurveSet(2);
    ASSERT_NE(curve, nullptr);
    ASSERT_NE(curve->GetEngine(), nullptr);
    // At 1 kHz the engine's magnitude should equal the typed -6 dB gain, within 0.1 dB.
    EXPECT_NEAR(curve->GetEngine()->GetMagnitudeAt(1000.0), -6.0, 0.1);
}

TEST_F(DynamicsViewsTest, TableSpinStepsAreUndoneOneByOneAndStopAtTheEnds)
{
    CCompMan* comp = OutputComp();
    auto* table = Open<CCGTabView>(comp);
    comp->SetThreshold(0, -10);
    comp->SetRatio(0, 3);
    const int before = UndoSteps();
    CNotifySpinButton* threshold = table->ColumnAt(0).spin[CDynFormView::Threshold];
    // Each +1 raises the threshold by 1 dB: from -10, two signals give -8, and each one records
    // its own undo step.
    emit threshold->deltaPos(+1);
    emit threshold->deltaPos(+1);
    EXPECT_EQ(comp->GetThreshold(0, -1), -8);
    EXPECT_EQ(UndoSteps(), before + 2);

    CNotifySpinButton* ratio = table->ColumnAt(0).spin[CDynFormView::Ratio];
    // For ratio, +1 lowers the index (3 to 2), moving towards 1:1 at index 0.
    emit ratio->deltaPos(+1);
    EXPECT_EQ(comp->GetRatio(0, -1), 2) << "up goes towards 1:1";
    comp->SetRatio(0, 0);
    const int at = UndoSteps();
    // At index 0 a further +1 changes nothing, and so no undo step is added.
    emit ratio->deltaPos(+1);
    EXPECT_EQ(UndoSteps(), at) << "1:1 is the end";
}

TEST_F(DynamicsViewsTest, OnOffOfAProtectedChannelLeavesTheButtonAsItWas)
{
    CCompMan* comp = OutputComp();
    auto* table = Open<CCGTabView>(comp);
    QPushButton* onOff = table->ColumnAt(1).onOff;
    // The test reads the starting state instead of assuming it, so it holds whichever way the
    // fixture leaves channel 1.
    const bool wasOn = comp->GetOnOff(1, -1) == 1;
    onOff->click();
    EXPECT_EQ(comp->GetOnOff(1, -1) == 1, !wasOn) << "the click switches the channel over";
    EXPECT_EQ(onOff->isChecked(), !wasOn);

    Store().SetBlockMode(1, ET_OUTPUT_COMP, 3, -1); // above the user's level
    const bool shown = onOff->isChecked();
    // With the block's mode set above the user's level, both the shown check state and the stored
    // on/off must stay as the first click left them.
    onOff->click();
    EXPECT_EQ(onOff->isChecked(), shown);
    EXPECT_EQ(comp->GetOnOff(1, -1) == 1, !wasOn);
}

TEST_F(DynamicsViewsTest, ALevelerLeavesCompAllForLevelerAllAndTheOneChannelEditorRearranges)
{
    CCompMan* comp = InputComp();
    ASSERT_NE(comp, nullptr);
    auto* compAll = Open<CCGTabView>(comp);
    auto* levelerAll = Open<CLVTabView>(comp);
    auto* editor = Open<CCGTabView2>(comp);
    // Channel 4 is made current for the one-channel editor, which is refreshed later by the
    // UM_VALUESCHANGED sent to it.
    comp->SetCurrentChannel(4);
    EXPECT_FALSE(compAll->ColumnAt(4).modeSwitch->isHidden());
    EXPECT_FALSE(levelerAll->IsColumnShown(4));

    // One switch moves channel 4 from Comp All to Leveler All; its column hides in one table and
    // shows in the other.
    compAll->ColumnAt(4).modeSwitch->click();
    EXPECT_EQ(comp->GetMode(4, -1), CCompMan::kModeLeveler);
    EXPECT_FALSE(compAll->IsColumnShown(4));
    EXPECT_FALSE(compAll->ColumnAt(4).modeSwitch->isHidden()) << "the switch stays";
    EXPECT_TRUE(levelerAll->IsColumnShown(4));
    // The manager tells every page of the document of the new mode, its fields with it.
    EXPECT_EQ(doc.CountMessages(UM_VALUESCHANGED), 1);
    // Only after this refresh, with channel 4 as the message's first argument, do the Leveler All
    // buttons show the leveler's values: gain 6 and threshold 0.
    levelerAll->SendMessage(UM_VALUESCHANGED, 4, 0);
    EXPECT_EQ(levelerAll->ColumnAt(4).value[CDynFormView::Gain]->text(), QStringLiteral("6"));
    EXPECT_EQ(levelerAll->ColumnAt(4).value[CDynFormView::Threshold]->text(), QStringLiteral("0"));

    editor->SendMessage(UM_VALUESCHANGED, 0, 0);
    EXPECT_TRUE(editor->ColumnAt(0).value[CDynFormView::Ratio]->isHidden());
    EXPECT_EQ(editor->RowLabel(0)->text(), QStringLiteral("Target Level (dB)"));
    // In leveler mode the ratio row is hidden and the gain moves up to the second row at y 90 (50
    // + 40).
    EXPECT_EQ(editor->ColumnAt(0).value[CDynFormView::Gain]->y(), 50 + 40) << "maximum gain on the second row";
}

TEST_F(DynamicsViewsTest, OneChannelSpinPressAndGraphDragEachMakeOneUndoStep)
{
    CCompMan* comp = OutputComp();
    auto* editor = Open<CCGTabView2>(comp);
    comp->SetCurrentChannel(3);
    // The editor keeps its own channel and takes the manager's current channel only on
    // UM_CHANNELCHANGED; the graph check below confirms channel 3.
    editor->SendMessage(UM_CHANNELCHANGED, 0, 0);
    const int before = UndoSteps();
    CNotifySpinButton* threshold = editor->ColumnAt(0).spin[CDynFormView::Threshold];
    // Three -1 steps take the threshold from 0 to -3; with released() ending the press they make a
    // single undo step.
    for (int i = 0; i < 3; ++i)
        emit threshold->deltaPos(-1);
    emit threshold->released();
    EXPECT_EQ(comp->GetThreshold(3, -1), -3);
    EXPECT_EQ(UndoSteps(), before + 1);
    // Undo recording must be back on once the press ends, or later edits would go unrecorded.
    EXPECT_TRUE(g_bRecordUndo);

    CDynGraphWnd* graph = editor->Graph();
    ASSERT_EQ(graph->Channel()->GetChannel(), 3);
    const TransferPlot& plot = graph->Plot();
    const PixelPoint knee = graph->Channel()->Knee();
    // The knee is dragged through two moves; x at -20.4 and then -15.4 dB ends as -15, and the
    // whole drag is one undo step.
    QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(knee.x, knee.y));
    QTest::mouseMove(graph, QPoint(plot.Px(-20.4), plot.Py(-30)));
    QTest::mouseMove(graph, QPoint(plot.Px(-15.4), plot.Py(-30)));
    QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(plot.Px(-15.4), plot.Py(-30)));
    EXPECT_EQ(comp->GetThreshold(3, -1), -15);
    EXPECT_EQ(editor->ColumnAt(0).value[CDynFormView::Threshold]->text(), QStringLiteral("-15"));
    EXPECT_EQ(UndoSteps(), before + 2);
    EXPECT_TRUE(g_bRecordUndo);
    // Undoing the drag's single step brings back the spin result of -3, not any value from partway
    // through the drag.
    Undo();
    EXPECT_EQ(comp->GetThreshold(3, -1), -3);
}

// A press beside the handles takes one of them and brings the pointer onto its centre.
TEST_F(DynamicsViewsTest, APressBesideTheHandlesBringsThePointerOntoTheOneTaken)
{
    CCompMan* comp = OutputComp();
    comp->SetThreshold(0, -20);
    comp->SetRatio(0, 3);
    CDynGraphWnd* graph = Open<CCGTabView2>(comp)->Graph();
    const TransferPlot& plot = graph->Plot();
    const struct
    {
        const char* what;
        double pressedDb; // input and output level of the press
        PixelRect handle;
    } presses[] = {
        {"below the knee", -40.0, graph->Channel()->KneeRect()},
        {"right of the threshold", 0.0, graph->Channel()->RatioRect()},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.what);
        // A press's output level is its input level minus 30 dB: (-40, -70) lies below the knee,
        // and (0, -30) lies right of the threshold at -20.
        const QPoint at(plot.Px(press.pressedDb), plot.Py(press.pressedDb - 30));
        QTest::mousePress(graph, Qt::LeftButton, {}, at);
        const PixelPoint centre = press.handle.Centre();
        // The pointer is moved onto the centre of the handle that was taken, in global
        // coordinates.
        EXPECT_EQ(QCursor::pos(), graph->mapToGlobal(QPoint(centre.x, centre.y)));
        QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(centre.x, centre.y));
        // Releasing on the handle's centre without moving changes neither threshold nor ratio.
        EXPECT_EQ(comp->GetThreshold(0, -1), -20);
        EXPECT_EQ(comp->GetRatio(0, -1), 3);
    }
}

TEST_F(DynamicsViewsTest, TheGraphDrawsItsCurveAndHandleOnThePlot)
{
    QImage image;
    // Threshold -20 dB and gain 6 dB; the knee pixel is the dark red of the handle.
    CDynGraphWnd* graph = DrawnGraph(-20, 6, &image);
    const PixelPoint knee = graph->Channel()->Knee();
    EXPECT_EQ(image.pixelColor(knee.x, knee.y), QColor(128, 0, 0)) << "the knee handle";
    const TransferPlot& plot = graph->Plot();
    // Three pixels inside from the (-60, -60) point avoids the grid lines, so the plot's ivory
    // background shows.
    EXPECT_EQ(image.pixelColor(plot.Px(-60) + 3, plot.Py(-60) + 3), QColor(255, 255, 240)) << "plot background";
    const PixelPoint raisedKnee{knee.x + 20, knee.y};
    // The grey make-up line runs above the black curve right of the knee.
    bool grey = false;
    // Searching the column 20 px right of the knee, from the plot's top down to the knee's height,
    // for any grey pixel finds the make-up line.
    for (int y = plot.Plot().top; y < knee.y; ++y)
        grey = grey || image.pixelColor(raisedKnee.x, y) == QColor(192, 192, 192);
    EXPECT_TRUE(grey);
}

// The grey make-up line is drawn last, over the handles: with a small gain it crosses the knee.
TEST_F(DynamicsViewsTest, TheMakeUpLineLiesOverTheKneeHandle)
{
    QImage image;
    CDynGraphWnd* graph = DrawnGraph(-17, 1, &image); // a threshold off the grid lines
    const PixelPoint knee = graph->Channel()->Knee();
    // A gain of 1 dB lifts the knee from -17 to -16, still inside the knee's rectangle, so the
    // grey line crosses the handle.
    const int raised = graph->Plot().Py(-16); // the knee moved up by the gain
    ASSERT_TRUE(graph->Channel()->KneeRect().Contains(knee.x, raised));
    EXPECT_EQ(image.pixelColor(knee.x, raised), QColor(192, 192, 192));
    // Three pixels below the knee lie inside the handle but below the grey line, so the handle's
    // red shows there.
    EXPECT_EQ(image.pixelColor(knee.x, knee.y + 3), QColor(128, 0, 0)) << "the handle below the line";
}

// The threshold (a leveler's target level) is marked beside the meters by a triangle drawn as
// on a fresh window, filled white: left of the IN bar, or right of a leveler's OUT bar.
TEST_F(DynamicsViewsTest, TheThresholdMarkBesideTheMetersIsAWhiteTriangle)
{
    struct Case { bool leveler; int barOffset; int insideFromBar; };
    // A compressor's IN bar starts 36 px right of the plot with the triangle 8 px to its left; a
    // leveler's bar starts at 67 px with the triangle 17 px to its right.
    for (const Case& c : {Case{false, 36, -8}, Case{true, 67, 17}}) {
        // The leveler case uses the input manager and the compressor case the output manager.
        CCompMan* comp = c.leveler ? InputComp() : OutputComp();
        comp->SetMode(0, c.leveler ? CCompMan::kModeLeveler : CCompMan::kModeCompressor);
        comp->SetThreshold(0, -17); // off the grid lines
        CDynGraphWnd* graph = Open<CCGTabView2>(comp)->Graph();
        ASSERT_EQ(graph->Channel()->IsLeveler(), c.leveler);
        QImage image(graph->size(), QImage::Format_RGB32);
        graph->render(&image);
        const int bar = graph->Plot().Plot().right + c.barOffset;
        EXPECT_EQ(image.pixelColor(bar + c.insideFromBar, graph->Channel()->Knee().y), QColor(Qt::white))
            << (c.leveler ? "leveler" : "compressor");
    }
}

TEST_F(DynamicsViewsTest, ValueMenusShowTheirOwnTextsAndButtonsTheTableTexts)
{
    CCompMan* comp = InputComp();
    auto* compAll = Open<CCGTabView>(comp);
    auto* levelerAll = Open<CLVTabView>(comp);
    const CDynFormView::Column& column = compAll->ColumnAt(1);
    struct Case { CDynFormView* view; int channel; CDynFormView::Field field; int count; const char* first; const char* tenth; const char* last; };
    comp->SetMode(2, CCompMan::kModeLeveler);
    // Entries are padded to a common width; index 9 is the tenth item, and the Leveler All release
    // menu has 13 items, so its last index is 12.
    const Case cases[] = {
        {compAll, 1, CDynFormView::Attack, 25, "   0.2", "  10", "5000"},
        {compAll, 1, CDynFormView::Release, 16, "  10", " 300", "5000"},
        {levelerAll, 2, CDynFormView::Attack, 21, "   10", "  300", "10000"},
        {levelerAll, 2, CDynFormView::Release, 13, "  100", " 3000", "10000"},
    };
    for (const Case& c : cases) {
        c.view->ColumnAt(c.channel).value[c.field]->click();
        ASSERT_NE(c.view->OpenMenu(), nullptr);
        const QList<QAction*> items = c.view->OpenMenu()->actions();
        ASSERT_EQ(items.size(), c.count);
        EXPECT_EQ(items.front()->text(), QString::fromLatin1(c.first));
        EXPECT_EQ(items[9]->text(), QString::fromLatin1(c.tenth));
        EXPECT_EQ(items.back()->text(), QString::fromLatin1(c.last));
        if (c.view == levelerAll && c.field == CDynFormView::Release) {
            items.back()->trigger();
            // The last leveler release item sets the stored index to 12, the same index the table
            // test writes as 10000 ms.
            EXPECT_EQ(comp->GetRelease(2, -1), 12);
        }
        // The menu is closed each time, so the next click opens a new one.
        c.view->OpenMenu()->close();
    }
    // The buttons show the block's texts as they stand.
    comp->SetAttack(1, 3);
    compAll->SendMessage(UM_VALUESCHANGED, 0, 0);
    EXPECT_EQ(column.value[CDynFormView::Attack]->text(), QStringLiteral(" 1.0"));
    comp->SetAttack(1, 9);
    compAll->SendMessage(UM_VALUESCHANGED, 0, 0);
    EXPECT_EQ(column.value[CDynFormView::Attack]->text(), QStringLiteral("  10"));
}

// A desktop whose numbers take a decimal comma: the times in the buttons and menus keep their point.
TEST_F(DynamicsViewsTest, OnADecimalCommaDesktopTheTimesKeepTheirPoint)
{
    const DecimalCommaLocale comma;
    // The decimal comma lasts as long as this object; without it the check below would prove
    // nothing, so the test stops.
    ASSERT_TRUE(comma.Active()) << "no decimal-comma locale could be made (Debian package \"locales\")";
    CCompMan* comp = InputComp();
    auto* compAll = Open<CCGTabView>(comp);
    const CDynFormView::Column& column = compAll->ColumnAt(1);
    comp->SetAttack(1, 3);
    compAll->SendMessage(UM_VALUESCHANGED, 0, 0);
    // Even with a comma locale the button and the first menu item keep the point, so the texts do
    // not depend on the locale's number format.
    EXPECT_EQ(column.value[CDynFormView::Attack]->text(), QStringLiteral(" 1.0"));
    column.value[CDynFormView::Attack]->click();
    ASSERT_NE(compAll->OpenMenu(), nullptr);
    EXPECT_EQ(compAll->OpenMenu()->actions().front()->text(), QStringLiteral("   0.2"));
    compAll->OpenMenu()->close();
}

TEST_F(DynamicsViewsTest, TheChannelEditorCatchesUpWhenItIsShownAgain)
{
    CCompMan* comp = OutputComp();
    auto* editor = Open<CCGTabView2>(comp);
    auto* table = Open<CCGTabView>(comp);
    // The threshold is edited in the table while the editor is hidden; showing it again must bring
    // both the knee and the button to -16.
    editor->hide(); // another page in front
    table->ColumnAt(0).value[CDynFormView::Threshold]->click();
    Answer(table, QStringLiteral("-16"));
    ASSERT_EQ(comp->GetThreshold(0, -1), -16);
    editor->show();
    const TransferPlot& plot = editor->Graph()->Plot();
    EXPECT_EQ(editor->Graph()->Channel()->Knee().y, plot.Py(-16)) << "the knee follows";
    EXPECT_EQ(editor->ColumnAt(0).value[CDynFormView::Threshold]->text(), QStringLiteral("-16"));
}

TEST_F(DynamicsViewsTest, InJapaneseThePagesKeepTheirTemplateTexts)
{
    // The Japanese texts stay active while this object lives; the label texts are still the
    // English template texts.
    JapaneseTexts japanese;
    CCompMan* comp = InputComp();
    // Gain -70 is the bottom of the range, shown as minus infinity in both languages.
    comp->SetGain(0, -70);
    auto* table = Open<CCGTabView>(comp);
    auto* editor = Open<CCGTabView2>(comp);
    QStringList labels;
    for (const QLabel* label : table->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"Threshold (dB)", "Ratio", "Attack (ms)", "Release (ms)", "Gain (dB)", "On/Off", "Comp/Leveler"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
    EXPECT_EQ(editor->RowLabel(0)->text(), QStringLiteral("Threshold (dB)"));
    // The string table's texts: On and Off as in English, minus infinity for the bottom gain.
    EXPECT_EQ(table->ColumnAt(0).value[CDynFormView::Gain]->text(), QStringLiteral("-∞"));
    EXPECT_EQ(table->ColumnAt(0).onOff->text(), QStringLiteral("Off"));
    table->ColumnAt(0).onOff->click();
    EXPECT_EQ(table->ColumnAt(0).onOff->text(), QStringLiteral("On"));
}

// A leveler's curve ends in the ratio triangle as a compressor's does; only a compressor's
// triangle can be taken.
TEST_F(DynamicsViewsTest, ALevelersCurveEndsInTheRatioTriangleThatCannotBeTaken)
{
    CCompMan* comp = InputComp();
    comp->SetMode(0, CCompMan::kModeLeveler);
    CDynGraphWnd* graph = Open<CCGTabView2>(comp)->Graph();
    ASSERT_TRUE(graph->Channel()->IsLeveler());
    QImage image(graph->size(), QImage::Format_RGB32);
    graph->render(&image);
    const PixelRect& ratio = graph->Channel()->RatioRect();
    // The middle row of the triangle's upright right edge is drawn black for a leveler too.
    const int middle = (ratio.top + ratio.bottom) / 2;
    EXPECT_EQ(image.pixelColor(ratio.right, middle), QColor(Qt::black)) << "the triangle's upright edge";
    // Three pixels inside the triangle, a leveler's hit test still gives kNone, so its ratio
    // cannot be dragged.
    EXPECT_EQ(graph->Channel()->HitTest(ratio.right - 3, middle), CDynChannel::kNone);
}

// While the knee is held a dotted line runs from the plot's bottom up to it, inverting what
// lies under it, until the button is let go.
TEST_F(DynamicsViewsTest, AHeldKneeShowsItsDottedLineUntilLetGo)
{
    CCompMan* comp = OutputComp();
    comp->SetThreshold(0, -17); // off the grid lines
    CDynGraphWnd* graph = Open<CCGTabView2>(comp)->Graph();
    const TransferPlot& plot = graph->Plot();
    const QColor inverted(0, 0, 15); // the plot's background, inverted
    // Counts pixels in the knee's column that match the inverted background, from 6 px below the
    // knee, just past the 9 x 9 ring, down to the plot's bottom.
    const auto dots = [&] {
        // grab() paints the widget as it is now, so each call shows whether the press or the
        // release has changed the picture.
        const QImage picture = graph->grab().toImage();
        const PixelPoint knee = graph->Channel()->Knee();
        int count = 0;
        for (int y = knee.y + 6; y < plot.Plot().bottom; ++y)
            count += picture.pixelColor(knee.x, y) == inverted ? 1 : 0;
        return count;
    };
    const PixelPoint knee = graph->Channel()->Knee();
    EXPECT_EQ(dots(), 0);
    QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(knee.x, knee.y));
    EXPECT_GT(dots(), 10);
    QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(knee.x, knee.y));
    EXPECT_EQ(dots(), 0);
}

// The plot is framed in black (the 20 dB grid line lies on its top edge), with a grey line
// outside its bottom and right edges.
TEST_F(DynamicsViewsTest, ThePlotIsFramedInBlackInsideTheGreyEdges)
{
    CDynGraphWnd* graph = Open<CCGTabView2>(OutputComp())->Graph();
    QImage image(graph->size(), QImage::Format_RGB32);
    graph->render(&image);
    const PixelRect& plot = graph->Plot().Plot();
    // At -65 dB the checks avoid grid lines, so what they read is the frame itself.
    const int x = graph->Plot().Px(-65); // off the grid lines
    const int y = graph->Plot().Py(-65);
    const QColor grey(128, 128, 128);
    EXPECT_EQ(image.pixelColor(plot.left, y), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(plot.right - 1, y), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(x, plot.bottom - 1), QColor(Qt::black));
    // The black frame lies inside the plot rectangle at right - 1 and bottom - 1; the grey edge
    // lies on right and bottom themselves.
    EXPECT_EQ(image.pixelColor(plot.right, y), grey);
    EXPECT_EQ(image.pixelColor(x, plot.bottom), grey);
}

// The knee handle is a 9 x 9 ring, and the curve is clipped to the plot's own pixels: it stops
// short of the grey right edge where the ratio handle's triangle begins.
TEST_F(DynamicsViewsTest, TheKneeRingIsNinePixelsAndTheCurveLeavesThePlotsGreyEdge)
{
    // Ratio 7 is infinite, so the curve runs level from the knee, and End().y equals the knee's y.
    OutputComp()->SetRatio(0, 7); // infinite: the curve runs level to the right edge
    QImage image;
    CDynGraphWnd* graph = DrawnGraph(-17, 0, &image); // a threshold off the grid lines
    const PixelPoint knee = graph->Channel()->Knee();
    const QColor black(Qt::black);
    // The ring reaches 4 px above and below its centre and no further, which makes it 9 px tall.
    EXPECT_EQ(image.pixelColor(knee.x, knee.y - 4), black) << "the ring's top";
    EXPECT_EQ(image.pixelColor(knee.x, knee.y + 4), black) << "the ring's bottom";
    EXPECT_NE(image.pixelColor(knee.x, knee.y - 5), black) << "above the ring";
    EXPECT_NE(image.pixelColor(knee.x, knee.y + 5), black) << "below the ring";
    const PixelRect& plot = graph->Plot().Plot();
    const int end = graph->Channel()->End().y;
    ASSERT_EQ(end, knee.y);
    // The curve's last black pixel is at right - 1; the pixel at right is the grey edge, so
    // drawing stops at the plot.
    EXPECT_EQ(image.pixelColor(plot.right - 1, end), black) << "the curve up to the edge";
    EXPECT_EQ(image.pixelColor(plot.right, end), QColor(128, 128, 128)) << "the plot's grey right edge";
}
