// The crossover editor opened through its block manager as the flow view opens it, and driven
// offscreen: dragging an edge and a cross-point marker, keys, the table, the buttons and menus.
#include "CheckedMenuItem.h"
#include "../eq/EQViewTestSupport.h"
#include "CGraphValueDlg.h"
#include "CXoverCrossPoint.h"
#include "CXoverCurveSet.h"
#include "CXoverFilterPoint.h"
#include "CXoverGainPoint.h"
#include "CXoverGraphCtrl.h"
#include "CXoverGraphPlot.h"
#include "CXoverMan.h"
#include "CXoverTableList.h"
#include "CXoverView.h"
#include "XoverViews.h"
#include "FrequencyGrid.h"
#include "JapaneseTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <bit>
#include <tuple>

namespace {

using L = Layout0853;

// Converts a frequency and gain into the plot's pixel position, so a test aims its mouse at a
// value, not at a fixed pixel, and still hits it when the graph's size or scale changes.
QPoint Pixel(CEQGraphPlot* plot, double hz, double dB)
{
    const PlotPoint p = plot->ValueToPixel(hz, dB);
    return {p.x, p.y};
}

// The store keeps a crossover frequency as the bits of a 32-bit float in a DWORD; bit_cast reads
// them back unchanged, so an exact value such as 2900.0f can be compared with EXPECT_EQ.
float Hz(DWORD word) { return std::bit_cast<float>(word); }

}  // namespace

// Each test starts with the three-way group applied, an empty undo history and the editor open on
// the group's head; view, plot and manager point into that editor for the whole test.
class XoverEditorTest : public EQViewTest
{
protected:
    void SetUp() override
    {
        // Registered before anything in this setup opens a crossover view.
        RegisterXoverViews();
        EQViewTest::SetUp();
        // Outputs 2-4: a three-way group, high-pass edges with every type, low-pass edges 12 dB.
        int sizes[8] = {}, a[8] = {}, b[8] = {}, c[8] = {}, d[8] = {};
        // A size of 3 at index 2 makes indices 2, 3 and 4 one group; the table numbers them from
        // one, so they read as Channels 3 to 5.
        sizes[2] = 3;
        for (int j = 2; j < 5; ++j) {
            c[j] = 1;
            b[j] = 1;
        }
        unit->ApplyXoverGroup(2, sizes, a, b, c, d);
        // Applying the group would otherwise be history of its own; with it gone, Steps() counts
        // only what the test itself does, and a whole gesture must come to exactly 1.
        doc.undo.RemoveAll();
        // Opened at index 2, the group's head, with the type number as it stands.
        view = Open<CXoverView>(2, 23);
        ASSERT_NE(view, nullptr);
        plot = view->GetPlot();
        manager = view->GetXoverMan();
        ASSERT_NE(manager, nullptr);
    }

    // way counts from 0 inside the group; high picks the high-pass edge, otherwise the low-pass
    // one; the cast gives nullptr if that point is not a filter point.
    CXoverFilterPoint* Edge(int way, bool high)
    {
        CXoverCurveSet* curve = manager->GetWay(way);
        return dynamic_cast<CXoverFilterPoint*>(high ? curve->GetHighPassPoint(-1) : curve->GetLowPassPoint(-1));
    }
    // A way's third point is its gain point.
    CXoverGainPoint* Gain(int way) { return dynamic_cast<CXoverGainPoint*>(manager->GetWay(way)->GetThirdPoint(-1)); }
    // The centre of the point's hit rectangle, by integer halves: a press there lands on the point
    // whatever size the rectangle has.
    QPoint At(CGraphPoint* point)
    {
        const PlotRect& r = point->GetHitRect();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A press only, sent straight to the graph, so it arrives without keyboard focus and with no
    // release.
    void Key(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view->GetGraph(), &event);
    }
    QString Cell(int row, int column) { return view->GetTable()->item(row, column)->text(); }

    CXoverView* view = nullptr;
    CXoverGraphPlot* plot = nullptr;
    CXoverMan* manager = nullptr;
};

// The table has three rows per way, high-pass, low-pass and gain, so row = 3 x way + 0, 1 or 2: 3
// ways give 9 rows, row 8 is way 2's gain, and row 4 is way 1's low-pass.
TEST_F(XoverEditorTest, OpensWithEveryWayInTheTableAndTheFirstEdgeSelected)
{
    EXPECT_EQ(view->GetManager(), manager);
    EXPECT_EQ(plot->GetWayCount(), 3);
    EXPECT_EQ(view->GetTable()->rowCount(), 9);
    EXPECT_EQ(Cell(0, 0), "Channel 3 - HPF");
    EXPECT_EQ(Cell(1, 0), "Channel 3 - LPF");
    EXPECT_EQ(Cell(8, 0), "Channel 5 - Gain");
    EXPECT_EQ(Cell(0, 1), "24 dB Variable-Q");
    EXPECT_EQ(Cell(1, 2), " 500");
    EXPECT_EQ(Cell(8, 6), "Normal");
    // Channel and type read from the left, the numbers and the polarity from the right.
    const Qt::Alignment headings[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight,
                                      Qt::AlignRight, Qt::AlignRight, Qt::AlignRight};
    for (int column = 0; column < view->GetTable()->columnCount(); ++column)
        EXPECT_EQ(HeadingAlignment(view->GetTable(), column), headings[column]) << "heading " << column;
    // The selection starts on way 0's high-pass edge; an edge has a type but no gain, so only the
    // type button is shown.
    EXPECT_EQ(plot->GetSelectedPoint(), Edge(0, true));
    EXPECT_TRUE(view->GetTypeButton()->isVisibleTo(view));
    EXPECT_FALSE(view->GetGainButton()->isVisibleTo(view));
}

TEST_F(XoverEditorTest, DraggingAnEdgeMovesItOnTheFineGridAndOneUndoRestoresIt)
{
    // Way 1's low-pass edge is stored in XoverUpperBand(3), beside way 2's high-pass edge in
    // XoverLowerBand(4), both at 2900 Hz.
    CXoverFilterPoint* edge = Edge(1, false); // 2900 Hz
    QWidget* graph = view->GetGraph();
    const DWORD before = Store().MemoryRecord(-1, L::XoverUpperBand(3)).value;
    const QPoint start = At(edge);
    Mouse(graph, QEvent::MouseButtonPress, start, Qt::LeftButton);
    EXPECT_EQ(plot->GetSelectedPoint(), edge);
    // Eight moves of 5 pixels each, down and to the right, to +40; the release carries no button,
    // as a real release does.
    for (int dx = 5; dx <= 40; dx += 5)
        Mouse(graph, QEvent::MouseMove, start + QPoint(dx, dx), Qt::LeftButton);
    Mouse(graph, QEvent::MouseButtonRelease, start + QPoint(40, 40), Qt::NoButton);

    const double hz = edge->GetFrequency(-1);
    EXPECT_GT(hz, 2900.0);
    // On the fine grid a frequency near 3 kHz keeps three digits, so it comes out as a whole
    // multiple of 10 Hz, such as 2910.
    EXPECT_DOUBLE_EQ(hz, std::round(hz / 10.0) * 10.0) << "three digits";
    EXPECT_EQ(Store().MemoryRecord(-1, L::XoverLowerBand(4)).value, std::bit_cast<DWORD>(2900.0f))
        << "the neighbour's edge stays";
    // The eight moves make a single step of history, not one step for each move.
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Cell(4, 2).toStdString(), edge->GetFrequencyText(-1));
    Undo();
    EXPECT_EQ(Store().MemoryRecord(-1, L::XoverUpperBand(3)).value, before);
    EXPECT_EQ(Cell(4, 2), "2.90k") << "the table follows the undo";
}

TEST_F(XoverEditorTest, DraggingACrossPointMovesBothAdjacentWaysAndOneUndoRestoresThem)
{
    // A frequency of -1 would mean the ways do not cross; the test needs a crossing to drag.
    const CXoverCrossPoint* marker = plot->GetCrossPoint(2, 1);
    ASSERT_NE(marker->GetFrequency(-1), -1.0);
    QWidget* graph = view->GetGraph();
    // The press lands 10 pixels below the marker's computed place, and the drag is horizontal
    // only, in 2-pixel steps out to +20.
    const QPoint start = Pixel(plot, marker->GetFrequency(-1), marker->GetGain(-1)) + QPoint(0, 10);
    Mouse(graph, QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int dx = 2; dx <= 20; dx += 2)
        Mouse(graph, QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
    Mouse(graph, QEvent::MouseButtonRelease, start + QPoint(20, 0), Qt::NoButton);

    const float low = Hz(Store().MemoryRecord(-1, L::XoverUpperBand(3)).value);
    const float high = Hz(Store().MemoryRecord(-1, L::XoverLowerBand(4)).value);
    EXPECT_GT(high, 2900.0f);
    // Way 1's upper edge and way 2's lower edge both start at 2900 Hz and must still be equal
    // after the drag, and both come back to it after one undo.
    EXPECT_EQ(low, high) << "both edges of the crossing follow";
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(Hz(Store().MemoryRecord(-1, L::XoverUpperBand(3)).value), 2900.0f);
    EXPECT_EQ(Hz(Store().MemoryRecord(-1, L::XoverLowerBand(4)).value), 2900.0f);
}

TEST_F(XoverEditorTest, KeysStepTheSelectedPointUnlessItsBlockOnAttributeIsSet)
{
    CXoverFilterPoint* edge = Edge(0, true);
    for (bool on : {true, false}) {
        // XoverLowerBand(2) holds the edge tested here, way 0's high-pass edge; its record is
        // fetched again on each pass, and the set pass comes first, so the right key has a value
        // left to move in the cleared pass.
        ParamRecord& record = Store().MemoryRecord(-1, L::XoverLowerBand(2));
        record.attr = static_cast<BYTE>(on ? (record.attr | PRA_ON) : (record.attr & ~PRA_ON));
        const double hz = edge->GetFrequency(-1);
        Key(Qt::Key_Right);
        if (on)
            EXPECT_DOUBLE_EQ(edge->GetFrequency(-1), hz) << "block-on attribute set";
        else
            EXPECT_GT(edge->GetFrequency(-1), hz);
    }
    // Page Down steps the edge's first Q index from 0 to 1.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(edge->GetQIndex(0, -1), 1);
    Key(Qt::Key_Up); // nothing on an edge
    Key(Qt::Key_Space);
    // On the gain point the keys swap roles: Right does nothing and Up raises the gain by one 0.1
    // dB step, while the edge's frequency stays as it was.
    plot->SelectPoint(Gain(0));
    const double hz = edge->GetFrequency(-1);
    Key(Qt::Key_Right); // nothing on the gain
    Key(Qt::Key_Up);
    EXPECT_NEAR(Gain(0)->GetGain(-1), 0.1, 1e-9);
    EXPECT_DOUBLE_EQ(edge->GetFrequency(-1), hz);
}

TEST_F(XoverEditorTest, TheGainRowShowsGainAndPolarityAndThePolarityButtonInvertsTheWay)
{
    // The table is shown first, so setting its current cell is what selects a point: row 2 is way
    // 0's gain row.
    view->GetTableButton()->setChecked(true);
    view->GetTable()->setCurrentCell(2, 0);
    EXPECT_EQ(view->GetCurrentPoint(), Gain(0));
    EXPECT_FALSE(view->GetTypeButton()->isVisibleTo(view));
    EXPECT_FALSE(view->GetFrequencyButton()->isVisibleTo(view));
    EXPECT_FALSE(view->GetQButton()->isVisibleTo(view));
    EXPECT_FALSE(view->GetQ2Button()->isVisibleTo(view));
    EXPECT_TRUE(view->GetGainButton()->isVisibleTo(view));
    EXPECT_TRUE(view->GetPolarityButton()->isVisibleTo(view));
    EXPECT_TRUE(view->GetPolarityButton()->isCheckable()) << "a push-like check button";
    // The click both inverts the way in the store and leaves the button checked, and the label and
    // row 2's polarity cell then read "Inverse".
    view->GetPolarityButton()->click();
    EXPECT_TRUE(Gain(0)->IsInverted(-1));
    EXPECT_TRUE(view->GetPolarityButton()->isChecked());
    EXPECT_EQ(view->GetPolarityButton()->text(), "Inverse");
    EXPECT_EQ(Cell(2, 6), "Inverse");

    // The gain row's type cell, like its polarity cell, opens the polarity menu.
    for (int column : {int(CXoverTableList::COL_TYPE), int(CXoverTableList::COL_POLARITY)}) {
        emit view->GetTable()->cellClicked(2, column);
        QMenu* menu = view->GetOpenMenu();
        ASSERT_NE(menu, nullptr) << column;
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_EQ(menu->actions()[0]->text(), "&Normal");
        // The menu has two entries, Normal and then Inverse; Inverse is checked because the way
        // was just inverted.
        EXPECT_TRUE(menu->actions()[1]->isChecked());
        // Closed, and the queue run, before the next column's click opens its own menu.
        menu->close();
        QApplication::processEvents();
    }
}

// The type button's menu and the menus of the table's type and polarity cells open at the
// lower-left corner of the button or cell itself (the Q menus open as the type menu does; they are
// taller than the test's screen, which would move them).
TEST_F(XoverEditorTest, ButtonAndCellMenusOpenAtTheLowerLeftCorner)
{
    // Moved to the screen's corner so neither menu has to shift to stay on screen, which would
    // move it off the expected corner.
    view->window()->move(0, 0);
    const auto opensAt = [this](const QPoint& expected, const char* what) {
        QMenu* menu = view->GetOpenMenu();
        ASSERT_NE(menu, nullptr) << what;
        EXPECT_EQ(menu->pos(), expected) << what;
        menu->close();
        QApplication::processEvents();
    };
    QPushButton* type = view->GetTypeButton();
    type->click();
    // A button's lower-left corner is its own (0, height) in global coordinates.
    opensAt(type->mapToGlobal(QPoint(0, type->height())), "type button");

    view->GetTableButton()->setChecked(true);
    CXoverTableList* table = view->GetTable();
    const int edge = 0, gain = 2;
    // Row 0 is way 0's high-pass edge and row 2 is its gain; each cell's rectangle is in viewport
    // coordinates, so it is mapped to global from the viewport.
    for (const auto& [row, column, what] : {std::tuple{edge, int(CXoverTableList::COL_TYPE), "type cell"},
                                            std::tuple{gain, int(CXoverTableList::COL_POLARITY), "polarity cell"}}) {
        table->setCurrentCell(row, column);
        const QRect cell = table->visualItemRect(table->item(row, column));
        emit table->cellClicked(row, column);
        opensAt(table->viewport()->mapToGlobal(QPoint(cell.left(), cell.top() + cell.height())), what);
    }
}

TEST_F(XoverEditorTest, Q2ButtonOpensTheQMenuWithQ2CheckedAndItsCommandStoresQ2)
{
    plot->SelectPoint(Edge(1, true));
    // The view is told of the new selection as well, and the Q2 button is checked for this edge
    // only after that.
    view->OnGraphNotify(GN_SELCHANGED, Edge(1, true));
    ASSERT_TRUE(view->GetQ2Button()->isVisibleTo(view));
    view->GetQ2Button()->click();
    QMenu* menu = view->GetOpenMenu();
    ASSERT_NE(menu, nullptr);
    // Every Q value is an entry: 51 of them, with entry 0 checked because Q2 starts at index 0.
    ASSERT_EQ(menu->actions().size(), 51);
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    QAction* one = menu->actions()[23];
    EXPECT_EQ(one->text(), "1.0000");
    one->trigger();
    menu->close();
    QApplication::processEvents();
    // Only the second Q index changes, to 23; the first stays 0, and the button shows the value to
    // three decimals, "1.000".
    EXPECT_EQ(Edge(1, true)->GetQIndex(1, -1), 23);
    EXPECT_EQ(Edge(1, true)->GetQIndex(0, -1), 0);
    EXPECT_EQ(view->GetQ2Button()->text(), "1.000");

    // The 12 dB low-pass edge: the 18 and 24 dB entries are greyed.
    plot->SelectPoint(Edge(1, false));
    ASSERT_TRUE(view->ShowMenu(CXoverView::MENU_TYPE, QPoint(10, 10)));
    menu = view->GetOpenMenu();
    // On the 12 dB low-pass edge entry 12 is greyed and entry 5 is the checked one.
    EXPECT_FALSE(menu->actions()[12]->isEnabled());
    EXPECT_TRUE(menu->actions()[5]->isChecked());
    menu->close();
    QApplication::processEvents();
}

TEST_F(XoverEditorTest, InJapaneseTheTypeMenuReadsAsTheTypeButtonAndTheTable)
{
    // The Japanese texts are in force for as long as this object lives, so only within this test.
    const JapaneseTexts japanese;
    // The item checked in the type menu of the selected edge.
    const auto checkedItem = [this] { return CheckedMenuItem(*view, CXoverView::MENU_TYPE); };
    EXPECT_EQ(plot->GetSelectedPoint(), Edge(0, true));
    EXPECT_EQ(checkedItem(), view->GetTypeButton()->text());
    EXPECT_EQ(checkedItem(), Cell(0, 1));
    plot->SelectPoint(Edge(1, false));
    EXPECT_EQ(checkedItem(), Cell(1, 1));
    // The table reads as the form's own labels above it.
    view->OnInitialUpdate();
    const auto heading = [this](int column) { return view->GetTable()->horizontalHeaderItem(column)->text(); };
    EXPECT_EQ(heading(2), QStringLiteral("Freq. (Hz)"));
    EXPECT_EQ(heading(5), QStringLiteral("Gain (dB)"));
    EXPECT_EQ(heading(6), QStringLiteral("Polarity"));
    EXPECT_EQ(Cell(0, 0), QStringLiteral("Channel 3 - HPF"));
    EXPECT_EQ(Cell(8, 6), QStringLiteral("Normal"));
}

TEST_F(XoverEditorTest, TypedFrequencyKeepsThreeDigitsAndTextThatIsNoNumberKeepsTheValue)
{
    view->GetTableButton()->setChecked(true);
    CXoverTableList* table = view->GetTable();
    // The cases run in order: "1234.4" keeps three digits and is stored as 1230, and then "abc"
    // must leave that 1230 alone.
    const struct { const char* typed; float stored; } cases[] = {{"1234.4", 1230.0f}, {"abc", 1230.0f}};
    for (const auto& c : cases) {
        // Row 1, column 2 is way 0's low-pass frequency, stored in XoverUpperBand(2).
        table->setCurrentCell(1, 2);
        table->editItem(table->item(1, 2));
        // The line editor is looked for under the viewport, where the table puts it while a cell
        // is being edited.
        auto* editor = table->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(c.typed);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
        EXPECT_EQ(Hz(Store().MemoryRecord(-1, L::XoverUpperBand(2)).value), c.stored) << c.typed;
    }
    EXPECT_EQ(Cell(1, 2), "1.23k");
}

TEST_F(XoverEditorTest, ProtectedBlockRefusesEditsAndThePolarityButtonShowsTheStoredState)
{
    // Level 3 on the group's head block is above the user's, so every point of the editor refuses
    // edits.
    unit->SetElementProtectLevel(2, 23, 3);
    ASSERT_FALSE(Edge(0, true)->CanEdit());
    view->GetTableButton()->setChecked(true);
    view->GetTable()->setCurrentCell(2, 0);
    // The click is refused, and the button goes back to the stored state, unchecked, rather than
    // staying as it was clicked.
    view->GetPolarityButton()->click();
    EXPECT_FALSE(Gain(0)->IsInverted(-1));
    EXPECT_FALSE(view->GetPolarityButton()->isChecked());
    EXPECT_FALSE(view->ShowMenu(CXoverView::MENU_POLARITY, QPoint(10, 10)));
}

TEST_F(XoverEditorTest, TheGraphDrawsEachWayInItsColour)
{
    QWidget* graph = view->GetGraph();
    // Resized, and the queue run, so the grab paints at this size and Pixel maps onto that same
    // picture.
    graph->resize(700, 320);
    QApplication::processEvents();
    const QImage image = graph->grab().toImage();
    // Way 2's curve in its own colour where it passes 10 kHz.
    const QPoint at = Pixel(plot, 10000.0, manager->GetWay(2)->GetEngine()->GetMagnitudeAt(10000.0));
    const COLORREF c = manager->GetWay(2)->GetColour();
    // A COLORREF keeps red in its low byte, then green, then blue.
    const QColor wayColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    bool found = false;
    // Two pixels above or below are accepted, since the line's drawn pixel may sit off the
    // computed one.
    for (int dy = -2; dy <= 2 && !found; ++dy)
        found = image.pixelColor(at + QPoint(0, dy)) == wayColour;
    EXPECT_TRUE(found) << "way 2's curve at 10 kHz";
    // Only the ways are drawn: no curve of their sum under them (it belongs to the response view).
    int grey = 0;
    // Every pixel of exactly (64, 64, 64) is counted, and there must be none.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            grey += image.pixelColor(x, y) == QColor(64, 64, 64) ? 1 : 0;
    EXPECT_EQ(grey, 0);
}

TEST_F(XoverEditorTest, HoveringOverACrossPointSelectsItAndMovingOffGivesTheSelectionBack)
{
    CGraphPoint* before = plot->GetSelectedPoint();
    const CXoverCrossPoint* marker = plot->GetCrossPoint(1, 0);
    ASSERT_NE(marker->GetFrequency(-1), -1.0);
    CXoverGraphCtrl* graph = view->GetGraph();
    // Placed as in the drag test, 10 pixels below the marker's computed place.
    Mouse(graph, QEvent::MouseMove, Pixel(plot, marker->GetFrequency(-1), marker->GetGain(-1)) + QPoint(0, 10),
          Qt::NoButton);
    // Fires the hover timer at once, so the test does not wait for its interval.
    graph->FireHoverTimer();
    EXPECT_EQ(plot->GetSelectedPoint(), marker);
    // The horizontal sizing cursor matches a marker that moves in frequency only.
    EXPECT_EQ(graph->cursor().shape(), Qt::SizeHorCursor);
    // The marker shows its name and the frequency of the crossing; it has no gain or Q.
    EXPECT_TRUE(view->GetTypeButton()->isVisibleTo(view));
    EXPECT_EQ(view->GetTypeButton()->text(), "Cross-Point");
    EXPECT_TRUE(view->GetFrequencyButton()->isVisibleTo(view));
    EXPECT_EQ(view->GetFrequencyButton()->text().toStdString(), FormatFrequency(marker->GetFrequency(-1), FALSE));
    EXPECT_FALSE(view->GetGainButton()->isVisibleTo(view));
    EXPECT_FALSE(view->GetQButton()->isVisibleTo(view));
    EXPECT_FALSE(view->ShowMenu(CXoverView::MENU_TYPE, QPoint(10, 10))) << "a marker has no menu";
    // 30 Hz and 17 dB lie away from every point, so moving there hands the selection back to the
    // edge held before the hover.
    Mouse(graph, QEvent::MouseMove, Pixel(plot, 30.0, 17.0), Qt::NoButton);
    graph->FireHoverTimer();
    EXPECT_EQ(plot->GetSelectedPoint(), before);
    EXPECT_TRUE(view->GetTypeButton()->isVisibleTo(view));
}

TEST_F(XoverEditorTest, TheSizingCursorStaysOnTheMarkerAndLeavesWithThePointer)
{
    CXoverCrossPoint* marker = plot->GetCrossPoint(1, 0);
    ASSERT_NE(marker->GetFrequency(-1), -1.0);
    // The marker is the selection already: nothing is remembered to come back when the pointer leaves.
    plot->SelectPoint(marker);
    CXoverGraphCtrl* graph = view->GetGraph();
    const QPoint on = Pixel(plot, marker->GetFrequency(-1), marker->GetGain(-1));
    Mouse(graph, QEvent::MouseMove, on, Qt::NoButton);
    graph->FireHoverTimer();
    ASSERT_EQ(graph->cursor().shape(), Qt::SizeHorCursor);
    // Two pixels right and one down stays on the marker, and the cursor holds without a timer
    // firing.
    Mouse(graph, QEvent::MouseMove, on + QPoint(2, 1), Qt::NoButton);
    EXPECT_EQ(graph->cursor().shape(), Qt::SizeHorCursor) << "moving on the marker keeps its cursor";
    Mouse(graph, QEvent::MouseMove, Pixel(plot, 30.0, 17.0), Qt::NoButton);
    EXPECT_EQ(graph->cursor().shape(), Qt::ArrowCursor) << "off every point the graph has the arrow at once";
    graph->FireHoverTimer();
    EXPECT_EQ(graph->cursor().shape(), Qt::ArrowCursor);
}

// Two spins of 1 Hz with one release take 500 to 502 as a single step of history; undo recording
// is on again afterwards.
TEST_F(XoverEditorTest, HoldingTheFrequencySpinIsOneStepAndTheDialogKeepsThreeDigits)
{
    CXoverFilterPoint* edge = Edge(0, false); // 500 Hz
    plot->SelectPoint(edge);
    view->Spin(0, true);
    view->Spin(0, true);
    view->SpinReleased();
    EXPECT_DOUBLE_EQ(edge->GetFrequency(-1), 502.0);
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(g_bRecordUndo);

    view->GetFrequencyButton()->click();
    auto* dialog = view->findChild<CGraphValueDlg*>();
    ASSERT_NE(dialog, nullptr);
    // 12345 keeps three digits and is stored as 12300, shown as "12.3k".
    dialog->GetEdit()->setText("12345");
    dialog->accept();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(edge->GetFrequency(-1), 12300.0);
    EXPECT_EQ(view->GetFrequencyButton()->text(), "12.3k");
}

TEST_F(XoverEditorTest, AnEditorWhoseGroupIsDissolvedStaysQuiet)
{
    const CXoverCrossPoint* marker = plot->GetCrossPoint(1, 0);
    CXoverGraphCtrl* graph = view->GetGraph();
    // The hover is started before the group goes, so the view holds a hovered marker at the moment
    // its points are taken away.
    Mouse(graph, QEvent::MouseMove, Pixel(plot, marker->GetFrequency(-1), marker->GetGain(-1)) + QPoint(0, 10),
          Qt::NoButton);
    graph->FireHoverTimer();
    // The combination changes while the editor is open: its manager and points go.
    for (int j = 2; j < 5; ++j)
        unit->ResetXoverRecords(j);
    EXPECT_EQ(view->GetXoverMan(), nullptr);
    // Each of these (a hover, a key, a spin, a menu) reaches the editor after its manager is gone;
    // none may change anything, the menu must refuse to open, and the table ends empty.
    Mouse(graph, QEvent::MouseMove, Pixel(plot, 30.0, 17.0), Qt::NoButton);
    graph->FireHoverTimer();
    Key(Qt::Key_Right);
    view->Spin(0, true);
    EXPECT_FALSE(view->ShowMenu(CXoverView::MENU_TYPE, QPoint(10, 10)));
    EXPECT_EQ(view->GetTable()->rowCount(), 0);
}

// A view made directly, with no manager or document, so only the form's own texts are read.
TEST(XoverEditorJapanese, TheFormKeepsItsLabelsAndTableButtonAndTranslatesScaleAndResponseViewer)
{
    JapaneseTexts japanese;
    CXoverView view;
    QStringList labels;
    for (const QLabel* label : view.findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"Freq. (Hz)", "Gain (dB)", "Q", "Q2", "Polarity"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
    EXPECT_EQ(view.GetTableButton()->text(), QStringLiteral("&Table"));
    EXPECT_NE(view.GetScaleButton()->text(), QStringLiteral("&Scale..."));
    // The check box is found by its object name as it stands.
    EXPECT_NE(view.findChild<QCheckBox*>("1260")->text(), QStringLiteral("&Response Viewer"));
}
