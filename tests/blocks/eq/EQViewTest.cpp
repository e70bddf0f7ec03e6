// The equaliser editor opened through its block manager and driven offscreen: dragging a band,
// the keys, the band table and the buttons, the menus, undo, and the Scale dialog.
#include "CheckedMenuItem.h"
#include "CCurveSet.h"
#include "CEQBandTable.h"
#include "CEQCtrl.h"
#include "CEQMan.h"
#include "CEQPointBar.h"
#include "CEQView.h"
#include "CGraphPoint.h"
#include "WaitingLink.h"
#include "CNotifySpinButton.h"
#include "CScaleDlg.h"
#include "EQPointDragData.h"
#include "IClipboard.h"
#include "WinGeometry.h"
#include "SharedUIFont.h"
#include "UserMessages.h"
#include "DataManFixture.h"
#include "EQViewTestSupport.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTimerEvent>
#include <bit>
#include <vector>
#include <cmath>

namespace {

using L = Layout0853;

// The record holds a frequency as the raw bits of a float, so tests compare whole words. For
// example, FloatWord(2000.0f) is what a band snapped to 2 kHz must store, bit for bit.
DWORD FloatWord(float hz) { return std::bit_cast<DWORD>(hz); }

// Turns a frequency and gain into the plot's pixel through ValueToPixel, so mouse events land on
// the value a test names rather than on a hand-picked pixel.
QPoint Pixel(CEQGraphPlot* plot, double hz, double dB)
{
    const PlotPoint p = plot->ValueToPixel(hz, dB);
    return {p.x, p.y};
}

}  // namespace

// Opens the editor of (3, 8) on a store whose first two bands of output 3 are set by hand. It
// keeps the plot, the manager and band 0 for every test below. Each test starts on a fresh view
// with band 0 selected.
class EQEditorTest : public EQViewTest
{
protected:
    // The base fixture runs first, so the store and document exist before SetBand writes into them
    // and Open builds the view.
    void SetUp() override
    {
        EQViewTest::SetUp();
        // The fine-frequency, fine-gain and Q-display settings are set through CEQMan's
        // class-level calls and live past one test. Clearing them here keeps an earlier test's
        // choice from changing the steps and texts these tests expect, such as one Up key giving
        // 0.5 dB.
        CEQMan::SetFineFrequency(FALSE);
        CEQMan::SetFineGain(FALSE);
        CEQMan::SetQDisplayMode(0);
        // Output 3: band 0 a PEQ at 1 kHz, 0 dB, Q 4.318, on; band 1 a high shelf; the rest Through.
        SetBand(L::FilterBand(3, 0), 1000.0f, 0, 80, 1, 1);
        // Band 1 stores 30 tenths, that is +3.0 dB, and is switched on. Type 6 is the one the
        // table and the Type button show as "High Shelving".
        SetBand(L::FilterBand(3, 1), 8000.0f, 30, 0, 6, 1);
        // The same (3, 8) pair is the one whose protect level
        // OptionsOpenOnlyForABandThatMayBeEdited raises to make band 0 uneditable.
        view = Open<CEQView>(3, 8);
        ASSERT_NE(view, nullptr);
        plot = view->GetGraph()->GetPlot();
        manager = view->GetEQMan();
        band = manager->GetPointAt(0);
    }

    // Packs one band into three consecutive records of memory 0, written straight into the store
    // with no undo step and no view notified. The first record holds the float's bits. The second
    // holds gain tenths in the top 16 bits, masked so negatives fit, with q in the low 16. The
    // third holds on in bits 24 and up and the type in bits 16 to 23. For example, (250.0f, -30,
    // 80, 1, 1) gives 0xFFE20050 and 0x01010000 for the second and third words.
    void SetBand(int record, float hz, int tenths, int q, int type, int on)
    {
        Store().MemoryRecord(0, record).value = FloatWord(hz);
        Store().MemoryRecord(0, record + 1).value = (static_cast<DWORD>(tenths & 0xFFFF) << 16) | static_cast<DWORD>(q);
        Store().MemoryRecord(0, record + 2).value = (static_cast<DWORD>(on) << 24) | (static_cast<DWORD>(type) << 16);
    }

    // Reads a band-table cell as the table shows it. Row is the band, and column 1 is frequency, 2
    // gain and 4 on/off in these tests.
    QString Cell(int row, int column) { return view->GetTable()->item(row, column)->text(); }

    CEQView* view = nullptr;
    CEQGraphPlot* plot = nullptr;
    CEQMan* manager = nullptr;
    // Kept across undo and refreshes: tests read this same pointer back after the records under it
    // change, so the manager is expected to keep its point objects.
    CGraphPoint* band = nullptr;
};

TEST_F(EQEditorTest, OpensWithTheFirstBandSelectedAndItsButtonsFilled)
{
    EXPECT_EQ(view->GetManager(), manager);
    EXPECT_EQ(plot->GetSelectedPoint(), band);
    EXPECT_EQ(view->GetTypeButton()->text(), "PEQ");
    EXPECT_EQ(view->GetQButton()->text(), "4.318");
    // Six rows, one per band of the output, including the Through bands that SetUp left untouched.
    // Their cells read "-----".
    EXPECT_EQ(view->GetTable()->rowCount(), 6);
    EXPECT_EQ(Cell(1, 0), "High Shelving");
    EXPECT_EQ(Cell(2, 1), "-----");
    for (int column = 0; column < view->GetTable()->columnCount(); ++column)
        EXPECT_EQ(HeadingAlignment(view->GetTable(), column), Qt::AlignLeft) << "heading " << column;
}

// Drags band 0 up and right, then checks the snapped result, the one undo step, the notifications
// and the table and buttons. Undo then restores all three records.
TEST_F(EQEditorTest, DragOfABandMovesItOnTheGridAndOneUndoRestoresIt)
{
    QWidget* graph = view->GetGraph();
    // All three words of band 0 are kept, because a drag changes frequency and gain and undo must
    // put back each of them exactly.
    const DWORD before[3] = {Store().MemoryRecord(-1, L::FilterBand(3, 0)).value,
                             Store().MemoryRecord(-1, L::FilterBand(3, 0) + 1).value,
                             Store().MemoryRecord(-1, L::FilterBand(3, 0) + 2).value};
    const int steps = Steps();
    std::vector<int> codes;
    // Collects every notification code the graph emits during the drag, so the test can check that
    // a GN_DRAGGED one was among them.
    QObject::connect(view->GetGraph(), &CEQCtrl::notify, [&](int code, CGraphPoint*) { codes.push_back(code); });

    // The press lands on band 0's dot, which this test expects the band to report at about 1000.01
    // Hz, so the plot enters point-drag mode rather than some other hit.
    Mouse(graph, QEvent::MouseButtonPress, Pixel(plot, 1000.01, 0.0), Qt::LeftButton);
    EXPECT_EQ(plot->GetDragMode(), GP_HIT_POINT);
    // Moves along a line whose gain grows with frequency, 6.05 × hz / 2030. For example, 1500 Hz
    // gives about 4.47 dB and 2030 Hz gives 6.05 dB, so the band ends just off the 2 kHz, 6 dB
    // grid point.
    for (double hz : {1200.0, 1500.0, 1800.0, 2030.0})
        Mouse(graph, QEvent::MouseMove, Pixel(plot, hz, 6.05 * hz / 2030.0), Qt::LeftButton);
    // The release carries no held button, as a real release does, which ends the drag and records
    // it.
    Mouse(graph, QEvent::MouseButtonRelease, Pixel(plot, 2030.0, 6.05), Qt::NoButton);

    // 2030 Hz must land on exactly 2000.0f, and 6.05 dB must land within a tenth of 6.0 and on a
    // whole tenth.
    EXPECT_EQ(Store().MemoryRecord(-1, L::FilterBand(3, 0)).value, FloatWord(2000.0f)) << "snapped to the grid";
    EXPECT_NEAR(band->GetGain(-1), 6.0, 0.1001);
    EXPECT_NEAR(std::round(band->GetGain(-1) * 10.0), band->GetGain(-1) * 10.0, 1e-6) << "whole tenths";
    // Offline, the changed record keeps PRF_SEND set. OnLineEveryDragStepGoesToTheUnitAtOnce
    // expects it clear once the step has gone out.
    EXPECT_TRUE(Store().MemoryRecord(-1, L::FilterBand(3, 0)).flags & PRF_SEND);
    EXPECT_EQ(Steps(), steps + 1) << "one drag, one undo step";
    // Undo recording must be back on after the release, or the next edit would go unrecorded.
    EXPECT_TRUE(g_bRecordUndo);
    EXPECT_EQ(plot->GetDragMode(), GP_HIT_NONE);
    EXPECT_NE(std::find(codes.begin(), codes.end(), GN_DRAGGED), codes.end());
    // The table and the buttons show what the graph did.
    EXPECT_EQ(Cell(0, 1).toStdString(), band->GetFrequencyText(-1));
    EXPECT_EQ(view->GetGainButton()->text().toStdString(), band->GetGainText(-1));

    Undo();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Store().MemoryRecord(-1, L::FilterBand(3, 0) + i).value, before[i]) << i;
    EXPECT_NEAR(band->GetFrequency(-1), 1000.01, 1e-3);
    EXPECT_EQ(Cell(0, 1).toStdString(), band->GetFrequencyText(-1)) << "the table follows the undo";
}

// With the band's PRA_ON attribute bit set, Right, Up, Page Down and Space must change no record
// and emit nothing. With it cleared, each key steps or switches the band and emits its own code.
TEST_F(EQEditorTest, KeysStepTheSelectedBandOnlyWhileItsBlockOnBitIsClear)
{
    std::vector<int> codes;
    QObject::connect(view->GetGraph(), &CEQCtrl::notify, [&](int code, CGraphPoint*) { codes.push_back(code); });
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view->GetGraph(), &event);
    };
    // A reference into the live record, so setting and clearing the attribute bit below acts on
    // what the graph reads, with no notification to the view.
    ParamRecord& first = Store().MemoryRecord(-1, L::FilterBand(3, 0));
    first.attr = static_cast<BYTE>(first.attr | PRA_ON);
    // Snapshot and Differences compare every record, so any change made by the keys, even to
    // another band, would fail the check.
    const std::vector<ParamRecord> before = Snapshot();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Space})
        press(key);
    EXPECT_TRUE(Differences(before, Snapshot()).empty()) << "a band whose block-on bit is set ignores the keys";
    EXPECT_TRUE(codes.empty());

    first.attr = static_cast<BYTE>(first.attr & ~PRA_ON);
    const double hz = band->GetFrequency(-1);
    press(Qt::Key_Right);
    EXPECT_GT(band->GetFrequency(-1), hz);
    press(Qt::Key_Up);
    // From 0 dB, one Up key with fine gain off gives exactly +0.5 dB.
    EXPECT_NEAR(band->GetGain(-1), 0.5, 1e-9);
    press(Qt::Key_Space);
    EXPECT_FALSE(band->IsOn(-1));
    // The order matters: one code per key, in the order the keys were sent, and none for the
    // ignored presses made earlier.
    EXPECT_EQ(codes, (std::vector<int>{GN_FREQUENCY_STEPPED, GN_GAIN_STEPPED, GN_ONOFF_CHANGED}));
    EXPECT_EQ(Cell(0, 4), "Off");
}

// Typing 12345 into the frequency cell stores 12300 Hz, which keeps three significant digits. The
// graph's dot, the Frequency button and the cell follow, and non-numeric text in the gain cell
// changes nothing.
TEST_F(EQEditorTest, TypedFrequencyInTheTableKeepsThreeDigitsAndReachesTheGraph)
{
    // Checking the Table button is what switches the page to table mode. The test asserts that the
    // check alone did so.
    view->GetTableButton()->setChecked(true);
    ASSERT_TRUE(view->IsTableMode());
    CEQBandTable* table = view->GetTable();
    table->setCurrentCell(0, 1);
    table->editItem(table->item(0, 1));
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The cell editor opens with the full frequency to 15 significant digits, not the shortened
    // form the cell shows, such as "12.3k".
    EXPECT_EQ(editor->text(), QString::number(band->GetFrequency(-1), 'g', 15));
    editor->setText("12345");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();

    EXPECT_EQ(Store().MemoryRecord(-1, L::FilterBand(3, 0)).value, FloatWord(12300.0f));
    // The fine-frequency option must read false after the edit, as SetUp left it, even though
    // typed values go to the band.
    EXPECT_FALSE(CEQMan::GetFineFrequency()) << "the fine option is put back";
    EXPECT_EQ(Cell(0, 1), "12.3k");
    EXPECT_EQ(view->GetFrequencyButton()->text(), "12.3k");
    const PlotPoint at = plot->ValueToPixel(band->GetFrequency(-1), band->GetGain(-1));
    // HitTest at the pixel of the band's new value must find the point, so the graph moved with
    // the typed value rather than keeping its old dot.
    EXPECT_EQ(band->HitTest(at), GP_HIT_POINT) << "the graph's point moved with the table";

    // Text that is no number keeps the value.
    table->editItem(table->item(0, 2));
    editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("loud");
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
    EXPECT_NEAR(band->GetGain(-1), 0.0, 1e-9);

    // Selecting a row selects its band in the graph and the buttons follow.
    table->setCurrentCell(1, 0);
    EXPECT_EQ(plot->GetSelectedPoint(), manager->GetPointAt(1));
    EXPECT_EQ(view->GetTypeButton()->text(), "High Shelving");
}

// The link's window takes the keyboard from a cell being typed while the link waits for the
// unit: the typed frequency goes to the band once the wait is over, not inside it, where its
// send would be refused.
TEST_F(EQEditorTest, AFrequencyTypedInTheTableWhenTheLinksWindowComesGoesAfterTheWait)
{
    // A WaitingLink whose waiting flag the test sets and clears by hand to stand for the link
    // waiting on the unit.
    WaitingLink link;
    view->GetTableButton()->setChecked(true);
    CEQBandTable* table = view->GetTable();
    table->setCurrentCell(0, 1);
    table->editItem(table->item(0, 1));
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("12345");
    const DWORD before = Store().MemoryRecord(-1, L::FilterBand(3, 0)).value;
    // The wait begins after the text is typed but before the cell loses the keyboard, so the
    // commit happens inside the wait.
    link.waiting = true;
    // Moving the focus to another widget ends the cell's edit, as the link's window taking the
    // keyboard would.
    view->GetFrequencyButton()->setFocus(); // the keyboard taken from the cell
    QApplication::processEvents();
    // Inside the wait, the record must stay as it was: the edit is held, not sent and not dropped.
    EXPECT_EQ(Store().MemoryRecord(-1, L::FilterBand(3, 0)).value, before) << "nothing goes to the band inside the wait";
    link.waiting = false;
    QElapsedTimer waited;
    waited.start();
    // The held edit is applied on a later pass of the event loop. The loop runs events in 5 ms
    // slices until the record changes or one second passes, so a slow machine still sees it.
    while (Store().MemoryRecord(-1, L::FilterBand(3, 0)).value == before && waited.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(Store().MemoryRecord(-1, L::FilterBand(3, 0)).value, FloatWord(12300.0f));
    EXPECT_EQ(Cell(0, 1), "12.3k");
}

TEST_F(EQEditorTest, MenusOpenOnceAndTheirCommandsEditTheBand)
{
    // ShowMenu(0) opens the type menu and returns true. A second call while it is open returns
    // false and opens nothing.
    ASSERT_TRUE(view->ShowMenu(0, QPoint(10, 10)));
    EXPECT_FALSE(view->ShowMenu(0, QPoint(10, 10))) << "no second menu while one is open";
    QMenu* menu = view->GetOpenMenu();
    QAction* notch = nullptr;
    // The Notch entry is found by its command id in the action's data, not by its text, so the
    // search holds in any language.
    for (QAction* action : menu->actions())
        if (action->data().toInt() == ID_EQ_TYPE_FIRST + 9)
            notch = action;
    ASSERT_NE(notch, nullptr);
    notch->trigger();
    menu->close();
    QApplication::processEvents();
    EXPECT_EQ(band->GetType(-1), 9);
    EXPECT_EQ(view->GetTypeButton()->text(), "Notch");
    // After the type changes to Notch, the band's Q index is 0. The button must read it as the
    // notch's first Q value, 8.651, and in octave mode as 1/6.
    EXPECT_EQ(view->GetQButton()->text(), "8.651") << "a notch's index 0 reads as its first Q";
    ASSERT_EQ(band->GetQIndex(0, -1), 0);
    view->OnCommand(CEQView::ID_Q_OCTAVE);
    EXPECT_EQ(view->GetQButton()->text(), "1/6") << "and as its first bandwidth, the one its Q menu checks";
    view->OnCommand(CEQView::ID_Q_VALUE);

    // Menu 1 must hold eight entries with the first checked, matching the notch's Q index 0.
    ASSERT_TRUE(view->ShowMenu(1, QPoint(10, 10)));
    menu = view->GetOpenMenu();
    EXPECT_EQ(menu->actions().size(), 8);
    EXPECT_TRUE(menu->actions().front()->isChecked());
    menu->close();
    QApplication::processEvents();

    // Page Down steps the new notch on from its first Q.
    for (int i = 0; i < 2; ++i) {
        QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(view->GetGraph(), &pageDown);
    }
    EXPECT_EQ(band->GetQIndex(0, -1), 89);
    EXPECT_EQ(view->GetQButton()->text(), "9.889");
    // ID_EQ_Q_FIRST plus n sets Q index n directly: 88 here, then 95 below, which octave mode
    // shows as 1/48.
    view->OnCommand(ID_EQ_Q_FIRST + 88);

    view->OnCommand(CEQView::ID_Q_OCTAVE);
    EXPECT_EQ(view->GetQButton()->text(), "1/6");
    view->OnCommand(ID_EQ_Q_FIRST + 95);
    EXPECT_EQ(band->GetQIndex(0, -1), 95);
    EXPECT_EQ(view->GetQButton()->text(), "1/48");
}

// Two frequency steps up and one gain step down, made while a spin is held, count as a single undo
// step once SpinReleased is called. The gain ends at -0.5 dB.
TEST_F(EQEditorTest, SpinHeldDownIsOneUndoStep)
{
    const int steps = Steps();
    view->Spin(0, true);
    view->Spin(0, true);
    view->Spin(1, false);
    view->SpinReleased();
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_NEAR(band->GetGain(-1), -0.5, 1e-9);
    EXPECT_EQ(view->GetFrequencyButton()->text().toStdString(), band->GetFrequencyText(-1));
}

// A dropped point is accepted only when its parent is this graph's parent and its pointer is one
// of this graph's bands. Another parent, two bytes of junk, or an address no band has are each
// refused, and a refused drop opens no menu.
TEST_F(EQEditorTest, DropOfAPointFromThisEditorsBarIsTakenAndFromAnotherRefused)
{
    EQPointDragData data;
    data.parent = view->GetGraph()->parentWidget();
    data.point = manager->GetPointAt(2);
    std::unique_ptr<QMimeData> mine(data.ToMimeData());
    // The serialised data carries the editor's own MIME format, which CanAcceptDrop and the point
    // bar's drag rely on.
    EXPECT_TRUE(mine->hasFormat("application/x-sylvane2k-eqpoint"));
    EXPECT_TRUE(view->GetGraph()->CanAcceptDrop(mine.get()));
    QWidget other;
    data.parent = &other;
    std::unique_ptr<QMimeData> foreign(data.ToMimeData());
    EXPECT_FALSE(view->GetGraph()->CanAcceptDrop(foreign.get()));
    QMimeData damaged;
    damaged.setData("application/x-sylvane2k-eqpoint", QByteArray("xy"));
    EXPECT_FALSE(view->GetGraph()->CanAcceptDrop(&damaged));
    // An address that is no band of this graph is never used.
    data.parent = view->GetGraph()->parentWidget();
    // 0x1000 stands for an arbitrary address. The graph must refuse it without opening a menu.
    data.point = reinterpret_cast<CGraphPoint*>(std::uintptr_t{0x1000});
    std::unique_ptr<QMimeData> forged(data.ToMimeData());
    EXPECT_FALSE(view->GetGraph()->CanAcceptDrop(forged.get()));
    EXPECT_FALSE(view->GetGraph()->OnDropPoint(forged.get(), QPoint(20, 20)));
    EXPECT_EQ(view->GetOpenMenu(), nullptr);
    // The real band 2 is put back before the accepted drop below.
    data.point = manager->GetPointAt(2);

    // The drop opens the dropped band's type menu, its top one pixel below the drop.
    QSignalSpy wanted(view->GetGraph(), &CEQCtrl::typeMenuRequested);
    // A good drop emits typeMenuRequested once, with the menu's position one pixel below the drop
    // point: (20, 20) gives (20, 21).
    view->GetGraph()->OnDropPoint(mine.get(), QPoint(20, 20));
    ASSERT_NE(view->GetOpenMenu(), nullptr);
    ASSERT_EQ(wanted.count(), 1);
    EXPECT_EQ(wanted.at(0).at(1).toPoint(), QPoint(20, 21));
    view->GetOpenMenu()->close();
}

// The store is changed behind the view's back. A link-change message must leave the page as it
// was, and only a values-changed message must refresh the table and buttons.
TEST_F(EQEditorTest, ValuesChangedElsewhereAreShown)
{
    const QString frequency = Cell(0, 1);
    const QString gain = view->GetGainButton()->text();
    // Band 0 now holds 250 Hz and -30 tenths. Nothing refreshes until a message comes.
    SetBand(L::FilterBand(3, 0), 250.0f, -30, 80, 1, 1);
    // A changed stereo link or group is no news of the bands: the page stays as it was.
    doc.SendToViews(UM_LINKCHANGED, 3, 0);
    EXPECT_EQ(Cell(0, 1), frequency);
    EXPECT_EQ(view->GetGainButton()->text(), gain);
    doc.SendToViews(UM_VALUESCHANGED, 0, 0);
    // 250 Hz shows as " 250" with a leading blank, and -30 tenths as "-3.0".
    EXPECT_EQ(Cell(0, 1), " 250");
    EXPECT_EQ(view->GetGainButton()->text(), "-3.0");
}

// The type button's menu and the menus of the table's type and on/off cells open alike: at
// the lower-left corner of the button or cell, their top one pixel below it.
TEST_F(EQEditorTest, ButtonAndCellMenusOpenOnePixelBelowTheLowerLeftCorner)
{
    // QMenu shifts a popup to keep it on the screen. With the window at the screen's top-left, the
    // expected spots below the button and cells are positions where the menus can open as placed.
    view->window()->move(0, 0);
    // Each check closes the menu and runs events, because the view opens no second menu while one
    // is still open.
    const auto opensAt = [this](const QPoint& expected, const char* what) {
        QMenu* menu = view->GetOpenMenu();
        ASSERT_NE(menu, nullptr) << what;
        EXPECT_EQ(menu->pos(), expected) << what;
        menu->close();
        QApplication::processEvents();
    };
    QPushButton* type = view->GetTypeButton();
    type->click();
    opensAt(type->mapToGlobal(QPoint(0, type->height() + 1)), "type button");

    view->SetTableMode(true);
    CEQBandTable* table = view->GetTable();
    for (const int column : {CEQBandTable::COL_TYPE, CEQBandTable::COL_ONOFF}) {
        const QRect cell = table->visualItemRect(table->item(0, column));
        // The cellClicked signal is emitted directly, so the cell's menu opens without a real
        // mouse press on the viewport.
        emit table->cellClicked(0, column);
        opensAt(table->viewport()->mapToGlobal(QPoint(cell.left(), cell.top() + cell.height() + 1)), "cell");
    }
}

// Typed scale values are clamped: 10 Hz becomes the 20 Hz minimum, and 30000 Hz becomes 19900 Hz.
// A spin moves the top by one scale step and the plot follows at once. Cancel restores both the
// top and the low frequency, and OK keeps a step change.
TEST_F(EQEditorTest, ScaleDialogClampsTypedValuesAndCancelPutsTheScaleBack)
{
    const double top = manager->GetScaleTop(-1);
    {
        CScaleDlg dialog(manager, view);
        // WhenModal runs its callback once the value dialog is up. It types into the dialog's line
        // edit and accepts it, so OnValueButton returns with the value applied.
        WhenModal([](QWidget* modal) {
            modal->findChild<QLineEdit*>()->setText("10");
            QMetaObject::invokeMethod(modal, "accept");
        });
        dialog.OnValueButton(CScaleDlg::IDC_FREQ_MIN);
        EXPECT_DOUBLE_EQ(manager->GetFreqLow(), 20.0);
        EXPECT_EQ(dialog.GetValueButton(CScaleDlg::IDC_FREQ_MIN)->text(), "20.0");
        WhenModal([](QWidget* modal) {
            modal->findChild<QLineEdit*>()->setText("30000");
            QMetaObject::invokeMethod(modal, "accept");
        });
        dialog.OnValueButton(CScaleDlg::IDC_FREQ_MIN);
        EXPECT_NEAR(manager->GetFreqLow(), 19900.0, 1e-6) << "one fine step below the maximum";
        dialog.OnSpin(CScaleDlg::IDC_TOP, true);
        EXPECT_DOUBLE_EQ(manager->GetScaleTop(-1), top + manager->GetScaleStep(-1));
        EXPECT_DOUBLE_EQ(plot->GetValueTop(), top + manager->GetScaleStep(-1)) << "the graph follows at once";
        // Rejecting must undo changes already shown on the plot, not only ones still pending in
        // the dialog.
        dialog.reject();
    }
    EXPECT_DOUBLE_EQ(manager->GetScaleTop(-1), top);
    EXPECT_DOUBLE_EQ(plot->GetValueTop(), top);
    EXPECT_DOUBLE_EQ(manager->GetFreqLow(), 20.0);
    {
        CScaleDlg dialog(manager, view);
        EXPECT_EQ(dialog.GetValueGroup(0)->title(), "Amplitude (dB)");
        // The step spin moves the step to 4.0, and accept keeps it after the dialog is gone.
        dialog.OnSpin(CScaleDlg::IDC_STEP, true);
        dialog.accept();
    }
    EXPECT_DOUBLE_EQ(manager->GetScaleStep(-1), 4.0) << "OK keeps the change";
}

// Return on a focused value button must open that value's own dialog, here closed with reject. It
// must not act as the Scale dialog's default button, so the dialog stays visible and unaccepted.
TEST_F(EQEditorTest, EnterOnAFocusedScaleValueOpensItsValueDialogAndTheScaleStaysOpen)
{
    CScaleDlg dialog(manager, view);
    dialog.show();
    for (const int id : {CScaleDlg::IDC_FREQ_MIN, CScaleDlg::IDC_TOP}) {
        SCOPED_TRACE(id);
        QPushButton* value = dialog.GetValueButton(id);
        value->setFocus();
        QString opened;
        WhenModal([&opened](QWidget* modal) {
            opened = modal->windowTitle();
            QMetaObject::invokeMethod(modal, "reject");
        });
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(value, &enter);
        EXPECT_FALSE(opened.isEmpty()) << "the focused value's dialog opens";
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    dialog.reject();
}

// Pressing the upper arrow of the top spin steps the value once at once. Each repeat tick steps it
// once more, and the release stops the repeat.
TEST_F(EQEditorTest, AScaleSpinStepsAsAnArrowGoesDownAndAgainWhileItIsHeld)
{
    const double top = manager->GetScaleTop(-1);
    const double step = manager->GetScaleStep(-1);
    CScaleDlg dialog(manager, view);
    dialog.show();
    CNotifySpinButton* spin = dialog.GetSpin(CScaleDlg::IDC_TOP);
    ASSERT_NE(spin, nullptr);
    // The spin's repeat timer is found as its child QTimer. Sending a QTimerEvent with its id
    // makes it fire at once, so the test needs no real waiting.
    auto* repeat = spin->findChild<QTimer*>();
    ASSERT_NE(repeat, nullptr);
    // Two pixels down from the top at mid-width lies inside the upper arrow.
    const QPoint upper(spin->width() / 2, 2);
    Mouse(spin, QEvent::MouseButtonPress, upper, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(manager->GetScaleTop(-1), top + step) << "the value steps as the arrow goes down";
    // However long the arrow is held, each repeat is one of the value's own steps.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(repeat->isActive()) << "a held arrow repeats";
        QTimerEvent tick(repeat->timerId());
        QApplication::sendEvent(repeat, &tick);
    }
    // One step on the press and one per tick: with two ticks, the top has risen by three steps in
    // both the manager and the plot.
    EXPECT_DOUBLE_EQ(manager->GetScaleTop(-1), top + 3 * step);
    EXPECT_DOUBLE_EQ(plot->GetValueTop(), top + 3 * step);
    Mouse(spin, QEvent::MouseButtonRelease, upper, Qt::NoButton);
    EXPECT_DOUBLE_EQ(manager->GetScaleTop(-1), top + 3 * step) << "letting go steps no more";
    EXPECT_FALSE(repeat->isActive());
    dialog.reject();
}

// Their captions read the same in both languages, and so does the rest of them.
TEST_F(EQEditorTest, InJapaneseTheValueDialogsReadAsTheirEnglishCaptions)
{
    // The JapaneseTexts object stays in scope for the whole test. The captions, labels and buttons
    // expected below are the English ones even so.
    const JapaneseTexts japanese;
    QStringList captions, labels, buttons;
    // Records the dialog's caption, its first label and every button text, then rejects it so the
    // click that opened it returns.
    const auto look = [&](QWidget* modal) {
        captions << modal->windowTitle();
        if (auto* label = modal->findChild<QLabel*>())
            labels << label->text();
        for (auto* button : modal->findChildren<QPushButton*>())
            buttons << button->text();
        QMetaObject::invokeMethod(modal, "reject");
    };
    WhenModal(look);
    view->GetFrequencyButton()->click();
    WhenModal(look);
    view->GetGainButton()->click();
    EXPECT_EQ(captions, (QStringList{"Frequency Setting", "Gain Setting"}));
    EXPECT_EQ(labels, (QStringList{"Frequency (Hz)", "Gain (dB)"}));
    EXPECT_EQ(buttons, (QStringList{"OK", "Cancel", "OK", "Cancel"}));
}

TEST_F(EQEditorTest, InJapaneseTheTypeAndOnOffMenusReadAsTheirButtons)
{
    const JapaneseTexts japanese;
    // CheckedMenuItem gives the text of the checked entry in menu 0 (type) or menu 2 (on/off).
    // Each must match its button's text.
    const auto checkedItem = [this](int which) { return CheckedMenuItem(*view, which); };
    for (const int type : {0, 1, 6, 9}) {
        view->OnCommand(ID_EQ_TYPE_FIRST + type);
        EXPECT_EQ(checkedItem(0), view->GetTypeButton()->text()) << "type " << type;
        if (type != 0) { // a band passed through shows no state
            EXPECT_EQ(checkedItem(2), view->GetOnOffButton()->text()) << "type " << type;
        }
    }
    // The band table reads as the form's own labels above it.
    view->OnInitialUpdate();
    const auto heading = [this](int column) { return view->GetTable()->horizontalHeaderItem(column)->text(); };
    EXPECT_EQ(heading(1), QStringLiteral("Freq. (Hz)"));
    EXPECT_EQ(heading(2), QStringLiteral("Gain (dB)"));
}

// A bare CEQView built outside the fixture. It checks that the form's labels stay English while
// the Options and Response Viewer texts differ from their English ones.
TEST(EQEditorJapanese, TheFormKeepsItsLabelsAndTranslatesOptionsAndResponseViewer)
{
    const JapaneseTexts japanese;
    CEQView view;
    QStringList labels;
    for (const QLabel* label : view.findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"Freq. (Hz)", "Gain (dB)", "Q"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
    EXPECT_EQ(view.GetTableButton()->text(), QStringLiteral("&Table"));
    // The widgets are looked up by their object names.
    EXPECT_EQ(view.findChild<QCheckBox*>("1242")->text(), QStringLiteral("Off")) << "the hidden block-on button";
    EXPECT_NE(view.GetOptionsButton()->text(), QStringLiteral("&Options"));
    EXPECT_NE(view.findChild<QCheckBox*>("1260")->text(), QStringLiteral("&Response Viewer"));
}

// The input editor at (4, 2) has three points. Points 1 and 2 each lift 1250 Hz by 6 dB, so
// together the curve there tops 6 dB. Switching row 1 off must switch both bands off in one undo
// step, flattening the curve to 0 dB.
TEST_F(EQViewTest, InputEditorOffersNoTypeMenuAndSwitchesBothBandsTogether)
{
    auto* view = Open<CEQView>(4, 2);
    ASSERT_NE(view, nullptr);
    CEQMan* manager = view->GetEQMan();
    ASSERT_EQ(manager->GetPointCount(), 3);
    // Both bands lift 1250 Hz while they are on.
    ASSERT_TRUE(manager->GetPointAt(1)->SetGain(6.0));
    ASSERT_TRUE(manager->GetPointAt(2)->SetGain(6.0));
    CResponseEngine* response = manager->GetCurveSet(-1)->GetEngine();
    ASSERT_GT(response->GetMagnitudeAt(1250.0), 6.0);
    view->GetTableButton()->setChecked(true);
    view->GetTable()->setCurrentCell(1, 0);
    // No type menu opens for this editor.
    EXPECT_FALSE(view->ShowMenu(0, QPoint(0, 0)));
    const int steps = doc.undo.GetStepCount();
    view->GetOnOffButton()->click();
    EXPECT_FALSE(manager->GetPointAt(1)->IsOn(-1));
    EXPECT_FALSE(manager->GetPointAt(2)->IsOn(-1));
    EXPECT_EQ(doc.undo.GetStepCount(), steps + 1);
    EXPECT_EQ(view->GetTable()->item(2, 4)->text(), "PEQ Off");
    EXPECT_NEAR(response->GetMagnitudeAt(1250.0), 0.0, 1e-6) << "the curve drops both bands, not only the clicked one";
}

// With a 3 dB boost at Q index 40, dragging the Q handle up by just over one decibel's height must
// raise the index by 8, to 48, and leave the gain alone. It makes one undo step.
TEST_F(EQEditorTest, DraggingTheQHandleOfABoostUpRaisesTheQByEightPerDecibel)
{
    ASSERT_TRUE(band->SetGain(3.0));
    band->SetQIndex(40);
    // The hit rectangles are refreshed so the Q handle sits where the new gain and Q put it, not
    // where the old values did.
    plot->UpdateHitRects();
    const PlotRect& handle = band->GetQHandleRect();
    const QPoint start((handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2);
    // The pixel height of one dB at 1 kHz. Adding one pixel to the move makes sure it passes a
    // whole decibel despite integer rounding.
    const int oneDecibel = plot->ValueToPixel(1000.0, 0.0).y - plot->ValueToPixel(1000.0, 1.0).y;
    const int steps = Steps();
    Mouse(view->GetGraph(), QEvent::MouseButtonPress, start, Qt::LeftButton);
    ASSERT_EQ(plot->GetDragMode(), GP_HIT_Q);
    Mouse(view->GetGraph(), QEvent::MouseMove, start - QPoint(0, oneDecibel + 1), Qt::LeftButton);
    Mouse(view->GetGraph(), QEvent::MouseButtonRelease, start - QPoint(0, oneDecibel + 1), Qt::NoButton);
    EXPECT_EQ(band->GetQIndex(0, -1), 48);
    EXPECT_NEAR(band->GetGain(-1), 3.0, 1e-9) << "the gain stays";
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(view->GetQButton()->text().toStdString(), band->GetQText(-1));
}

// Point-bar icons are 15 pixels wide from kFirstIconX. First + 15 + 7 is the middle of icon 1, and
// first + 93 is past the sixth and last icon.
TEST_F(EQEditorTest, PointBarClickSelectsTheBandEverywhere)
{
    CEQPointBar* bar = view->GetPointBar();
    const QPoint icon(CEQPointBar::kFirstIconX + 15 + 7, bar->IconRow() + 5);
    ASSERT_EQ(bar->PointAt(icon.x(), icon.y()), manager->GetPointAt(1));
    EXPECT_EQ(bar->PointAt(CEQPointBar::kFirstIconX + 15 * 6 + 3, icon.y()), nullptr) << "beyond the last icon";
    Mouse(bar, QEvent::MouseButtonPress, icon, Qt::LeftButton);
    EXPECT_EQ(plot->GetSelectedPoint(), manager->GetPointAt(1));
    EXPECT_FALSE(band->IsSelected());
    EXPECT_EQ(view->GetTypeButton()->text(), "High Shelving");
    // A shelf has no Q to show, so the Q button reads "-----" and is disabled.
    EXPECT_EQ(view->GetQButton()->text(), "-----");
    EXPECT_FALSE(view->GetQButton()->isEnabled());
}

// Records the drags the point bar runs through the installed clipboard.
class DragRecorder : public IClipboard
{
public:
    DragRecorder() : m_previous(SetClipboard(this)) {}
    ~DragRecorder() override { SetClipboard(m_previous); }
    bool HasFormat(const std::string&) const override { return false; }
    bool GetData(const std::string&, std::vector<BYTE>*) const override { return false; }
    void SetData(const std::string&, std::vector<BYTE>) override {}
    void DragCopy(const std::string& format, std::vector<BYTE> bytes, const RECT* start) override
    {
        formats.push_back(format);
        data = std::move(bytes);
        // A null start rectangle is recorded as all zeros.
        startRect = start ? *start : RECT{};
    }

    std::vector<std::string> formats;
    std::vector<BYTE> data;
    RECT startRect{};

private:
    IClipboard* m_previous;
};

// A Through band's icon starts no drag while the pointer stays on it. Once the pointer is 30
// pixels below, exactly one drag starts, from the icon's global rectangle. Its bytes are accepted
// by the same editor's graph, and a band in use is only selected.
TEST_F(EQEditorTest, ABandNotInUseIsDraggedOnceThePointerLeavesItsIconAndTheGraphTakesIt)
{
    DragRecorder drags;
    CEQPointBar* bar = view->GetPointBar();
    // Icon 2 as a 15 by 18 rectangle, with band 2 left as Through by SetUp.
    const QRect through(CEQPointBar::kFirstIconX + 15 * 2, bar->IconRow(), 15, 18); // band 2, Through
    Mouse(bar, QEvent::MouseButtonPress, through.center(), Qt::LeftButton);
    Mouse(bar, QEvent::MouseMove, through.topLeft(), Qt::LeftButton);
    EXPECT_TRUE(drags.formats.empty()) << "still on its icon";
    Mouse(bar, QEvent::MouseMove, through.center() + QPoint(0, 30), Qt::LeftButton);
    Mouse(bar, QEvent::MouseMove, through.center() + QPoint(0, 40), Qt::LeftButton);
    // The move to 40 pixels must not start a second drag.
    ASSERT_EQ(drags.formats, std::vector<std::string>{kEQPointFormat}) << "one drag";
    const QPoint corner = bar->mapToGlobal(through.topLeft());
    EXPECT_EQ(drags.startRect.left, corner.x());
    EXPECT_EQ(drags.startRect.top, corner.y());
    EXPECT_EQ(drags.startRect.right - drags.startRect.left, 15);
    // The recorded bytes are wrapped back into MIME data to show that what the bar hands out is
    // what the graph accepts.
    QMimeData dropped;
    dropped.setData(EQPointDragData::MimeType(),
                    QByteArray(reinterpret_cast<const char*>(drags.data.data()), static_cast<qsizetype>(drags.data.size())));
    EXPECT_TRUE(view->GetGraph()->CanAcceptDrop(&dropped)) << "the graph of the same editor takes it";
    Mouse(bar, QEvent::MouseButtonRelease, through.center() + QPoint(0, 40), Qt::NoButton);

    // A band in use is only selected.
    const QRect peq(CEQPointBar::kFirstIconX, bar->IconRow(), 15, 18);
    Mouse(bar, QEvent::MouseButtonPress, peq.center(), Qt::LeftButton);
    Mouse(bar, QEvent::MouseMove, peq.center() + QPoint(0, 30), Qt::LeftButton);
    Mouse(bar, QEvent::MouseButtonRelease, peq.center() + QPoint(0, 30), Qt::NoButton);
    EXPECT_EQ(drags.formats.size(), 1u);
}

// A context-menu event one pixel above the icon row opens nothing and keeps band 0 selected. On
// icon 1, it selects band 1 and asks for its type menu at the icon's left edge, 20 pixels below
// the row's top.
TEST_F(EQEditorTest, PointBarRightClickOpensTheTypeMenuOfTheIconUnderIt)
{
    CEQPointBar* bar = view->GetPointBar();
    const int x = CEQPointBar::kFirstIconX + 15 + 7;
    QContextMenuEvent above(QContextMenuEvent::Mouse, QPoint(x, bar->IconRow() - 1), bar->mapToGlobal(QPoint(x, 0)));
    QApplication::sendEvent(bar, &above);
    EXPECT_EQ(view->GetOpenMenu(), nullptr) << "above the icons";
    EXPECT_EQ(plot->GetSelectedPoint(), band);
    QSignalSpy wanted(bar, &CEQPointBar::typeMenuRequested);
    QContextMenuEvent on(QContextMenuEvent::Mouse, QPoint(x, bar->IconRow() + 5), bar->mapToGlobal(QPoint(x, 0)));
    QApplication::sendEvent(bar, &on);
    EXPECT_EQ(plot->GetSelectedPoint(), manager->GetPointAt(1));
    ASSERT_NE(view->GetOpenMenu(), nullptr);
    ASSERT_EQ(wanted.count(), 1);
    EXPECT_EQ(wanted.at(0).at(1).toPoint(), bar->mapToGlobal(QPoint(CEQPointBar::kFirstIconX + 15, bar->IconRow() + 20)))
        << "at the icon's left edge, its top one pixel below the 19 pixels under the icon row";
    view->GetOpenMenu()->close();
    QApplication::processEvents();
}

// Band 2 is moved onto band 0's spot, so both hit rectangles share their top-left corner. The
// selected band is drawn first, so band 2's curve colour must be the colour at the shared centre.
TEST_F(EQEditorTest, TheSelectedBandIsDrawnFirstSoABandOnTopOfItCoversIt)
{
    // Band 2 joins band 0 at 1 kHz, 0 dB; band 0 stays selected at the head of the list.
    SetBand(L::FilterBand(3, 2), 1000.0f, 0, 80, 1, 1);
    doc.SendToViews(UM_VALUESCHANGED, 0, 0);
    CGraphPoint* twin = manager->GetPointAt(2);
    ASSERT_TRUE(band->IsSelected());
    ASSERT_EQ(twin->GetHitRect().left, band->GetHitRect().left);
    ASSERT_EQ(twin->GetHitRect().top, band->GetHitRect().top);
    const QImage image = view->GetGraph()->grab().toImage();
    const QPoint centre(band->GetHitRect().left + 8, band->GetHitRect().top + 8);
    // COLORREF keeps red in the low byte, then green and blue, so it is split into QColor's order
    // here.
    const COLORREF c = twin->GetCurveColour();
    EXPECT_EQ(image.pixelColor(centre), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF))
        << "the other band's dot lies over the selected band's icon";
}

// The Options menu lists Scale, Q-Display and Fine Resolution. Once the element's protect level
// makes band 0 uneditable, a click opens no menu at all.
TEST_F(EQEditorTest, OptionsOpenOnlyForABandThatMayBeEdited)
{
    view->GetOptionsButton()->click();
    QMenu* menu = view->GetOpenMenu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Scale...", "&Q-Display ", "Fine &Resolution "}));
    menu->close();
    QApplication::processEvents();

    unit->SetElementProtectLevel(3, 8, 3);
    ASSERT_FALSE(band->CanEdit());
    view->GetOptionsButton()->click();
    EXPECT_EQ(view->GetOpenMenu(), nullptr);
}

// For the spins named "1243" and "1269", a press and release on the upper arrow steps the band up.
// It moves the keyboard to the matching value button, whose text is refreshed.
TEST_F(EQEditorTest, ASpinPressStepsTheBandAndFocusesItsValueButton)
{
    struct Case { const char* spin; QPushButton* button; };
    for (const Case& c : {Case{"1243", view->GetFrequencyButton()}, Case{"1269", view->GetGainButton()}}) {
        SCOPED_TRACE(c.spin);
        auto* spin = view->findChild<CNotifySpinButton*>(c.spin);
        ASSERT_NE(spin, nullptr);
        const double hz = band->GetFrequency(-1), dB = band->GetGain(-1);
        // One pixel from the top at mid-width is asserted to be arrow 1, the up arrow, before it
        // is pressed.
        const QPoint up(spin->width() / 2, 1);
        ASSERT_EQ(spin->ArrowAt(up), 1);
        Mouse(spin, QEvent::MouseButtonPress, up, Qt::LeftButton);
        Mouse(spin, QEvent::MouseButtonRelease, up, Qt::NoButton);
        EXPECT_TRUE(band->GetFrequency(-1) > hz || band->GetGain(-1) > dB);
        EXPECT_EQ(view->window()->focusWidget(), c.button);
        EXPECT_EQ(c.button->text().toStdString(),
                  c.button == view->GetFrequencyButton() ? band->GetFrequencyText(-1) : band->GetGainText(-1));
    }
}

// After the unit drops its managers, the key, on/off, spin and menu calls must do nothing, the
// Type button must read "-----", and painting must still go through.
TEST_F(EQEditorTest, AnEditorWhoseManagerIsGoneDoesNothing)
{
    unit->ResetManagers(-1);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(view->GetGraph(), &right);
    view->GetOnOffButton()->click();
    view->Spin(0, true);
    view->SpinReleased();
    EXPECT_FALSE(view->ShowMenu(0, QPoint(0, 0)));
    EXPECT_EQ(view->GetTypeButton()->text(), "-----");
    QImage image(view->size(), QImage::Format_RGB32);
    view->render(&image);
}

// Online with a scripted link, each move that changes the band sends at once. The first step is
// sent and PRF_SEND cleared before the next move, and the two moves give two sends.
TEST_F(EQEditorTest, OnLineEveryDragStepGoesToTheUnitAtOnce)
{
    ScriptedLink link;
    Store().SetLink(&link);
    unit->SetOnlineState(1);
    Mouse(view->GetGraph(), QEvent::MouseButtonPress, Pixel(plot, 1000.01, 0.0), Qt::LeftButton);
    Mouse(view->GetGraph(), QEvent::MouseMove, Pixel(plot, 3100.0, 0.0), Qt::LeftButton);
    EXPECT_EQ(link.sent.size(), 1u) << "the first step is on its way before the next";
    EXPECT_FALSE(Store().MemoryRecord(-1, L::FilterBand(3, 0)).flags & PRF_SEND);
    Mouse(view->GetGraph(), QEvent::MouseMove, Pixel(plot, 5100.0, 0.0), Qt::LeftButton);
    Mouse(view->GetGraph(), QEvent::MouseButtonRelease, Pixel(plot, 5100.0, 0.0), Qt::NoButton);
    EXPECT_EQ(link.sent.size(), 2u);
    // The link is a local object, so it is taken out of the store before it goes out of scope. The
    // unit is put back off line for the tests after this one.
    Store().SetLink(nullptr);
    unit->SetOnlineState(0);
}

// A move with no button held starts the hover timer. Firing it selects the band under the pointer,
// and firing it again over the same band emits nothing more.
TEST_F(EQEditorTest, HoverSelectsTheBandUnderTheCursorOnce)
{
    std::vector<int> codes;
    QObject::connect(view->GetGraph(), &CEQCtrl::notify, [&](int code, CGraphPoint*) { codes.push_back(code); });
    CGraphPoint* shelf = manager->GetPointAt(1);
    Mouse(view->GetGraph(), QEvent::MouseMove, Pixel(plot, shelf->GetFrequency(-1), shelf->GetGain(-1)), Qt::NoButton);
    EXPECT_TRUE(view->GetGraph()->IsHoverTimerRunning());
    view->GetGraph()->FireHoverTimer();
    EXPECT_EQ(plot->GetSelectedPoint(), shelf);
    EXPECT_EQ(view->GetTypeButton()->text(), "High Shelving");
    view->GetGraph()->FireHoverTimer();
    EXPECT_EQ(codes, std::vector<int>{GN_SELCHANGED}) << "hovering over the selected band tells nothing";
}

// The double-click event stands for the second press. Dragging with it must not move the band, add
// an undo step or leave the plot in a drag mode, and on the point bar it must start no drag.
TEST_F(EQEditorTest, TheSecondPressOfADoubleClickIsNoPressOnTheGraphNorOnThePointBar)
{
    // As the desktop delivers a double click: press, release, then a double click for the second
    // press, here held and moved before its release.
    const auto doubleClickAndMove = [](QWidget* target, QPoint at, QPoint to) {
        Mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
        Mouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        Mouse(target, QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
    };
    const int steps = Steps();
    doubleClickAndMove(view->GetGraph(), Pixel(plot, 1000.01, 0.0), Pixel(plot, 2000.0, 6.0));
    EXPECT_NEAR(band->GetFrequency(-1), 1000.01, 1e-3) << "the band stays where the first click left it";
    EXPECT_EQ(band->GetGain(-1), 0.0);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(plot->GetDragMode(), GP_HIT_NONE);

    DragRecorder drags;
    CEQPointBar* bar = view->GetPointBar();
    const QRect through(CEQPointBar::kFirstIconX + 15 * 2, bar->IconRow(), 15, 18); // band 2, Through
    doubleClickAndMove(bar, through.center(), through.center() + QPoint(0, 40));
    EXPECT_TRUE(drags.formats.empty()) << "the band is offered for a drag by a press, not by a double click";
}

// At a column between the 30 Hz and 40 Hz grid lines, the plot's top and the row above its bottom
// are black. The bottom row and right column are mid grey, and the bottom-right corner pixel keeps
// the page's ground colour.
TEST_F(EQEditorTest, ThePlotIsOutlinedInBlackAndItsGreyEdgesStopShortOfTheCorner)
{
    const QImage image = view->GetGraph()->grab().toImage();
    const PlotRect& r = plot->GetPlotRect();
    // Between the grid lines of 30 Hz and 40 Hz nothing but the outline crosses the top edge.
    const int x = (plot->ValueToPixel(30.0, 0.0).x + plot->ValueToPixel(40.0, 0.0).x) / 2;
    EXPECT_EQ(image.pixelColor(x, r.top), QColor(Qt::black)) << "the outline is the paint's own pen, not the page's text colour";
    EXPECT_EQ(image.pixelColor(x, r.bottom - 1), QColor(Qt::black));
    const QColor grey(128, 128, 128);
    EXPECT_EQ(image.pixelColor(x, r.bottom), grey);
    EXPECT_EQ(image.pixelColor(r.right, r.bottom - 1), grey);
    EXPECT_EQ(image.pixelColor(r.right - 1, r.bottom), grey);
    EXPECT_EQ(image.pixelColor(r.right, r.bottom), QColor(47, 79, 79)) << "the corner keeps the page's ground";
}

// Pressing a Through icon shows the drag hint, grabbed before the release. It is a black frame
// starting 8 pixels after the last icon, with a white inside. Its top lies on the icon row and its
// bottom one interface-font line lower, with black text inside.
TEST_F(EQEditorTest, TheDragHintIsBlackOnWhiteInABlackFrame)
{
    CEQPointBar* bar = view->GetPointBar();
    const QRect through(CEQPointBar::kFirstIconX + 15 * 2, bar->IconRow(), 15, 18); // band 2, Through
    Mouse(bar, QEvent::MouseButtonPress, through.center(), Qt::LeftButton);
    const QImage image = bar->grab().toImage();
    Mouse(bar, QEvent::MouseButtonRelease, through.center(), Qt::NoButton);
    // Left of the hint's text lies its leading blank; the box starts 8 pixels after the last icon.
    const int left = CEQPointBar::kFirstIconX + 15 * manager->GetPointCount() + 8;
    const int middle = bar->IconRow() + 8;
    EXPECT_EQ(image.pixelColor(left, middle), QColor(Qt::black)) << "the frame";
    EXPECT_EQ(image.pixelColor(left + 1, middle), QColor(Qt::white)) << "inside the frame";
    // The box is measured from the icon row down, a line of the interface font high.
    const int top = bar->IconRow();
    // With a 16-pixel font line, the bottom is 15 rows below the top.
    const int bottom = top + QFontMetrics(GetSharedUIFont()).height() - 1;
    ASSERT_LT(bottom + 1, image.height());
    // Column left + 2 lies inside the side frame, so only the top and bottom frame rows are black
    // there.
    const auto frameAt = [&](int y) { return image.pixelColor(left + 2, y) == QColor(Qt::black); };
    EXPECT_EQ(std::vector<bool>({frameAt(top - 1), frameAt(top), frameAt(top + 1), frameAt(bottom - 1), frameAt(bottom),
                                 frameAt(bottom + 1)}),
              std::vector<bool>({false, true, false, false, true, false}))
        << "the frame's top on the icon row, its bottom " << bottom - top << " rows lower";
    // Across the middle rows only the frame's two sides are dark besides the text, whose edges
    // are smoothed into greys.
    int ink = 0;
    // Counts dark grey pixels across 200 columns of 7 middle rows. The frame's two sides give 2 ×
    // 7 = 14, and black text must add more than 40 besides.
    for (int x = left; x < left + 200 && x < image.width(); ++x) {
        for (int y = middle - 3; y <= middle + 3; ++y) {
            const QColor c = image.pixelColor(x, y);
            ink += c.red() == c.green() && c.green() == c.blue() && c.red() < 128;
        }
    }
    EXPECT_GT(ink, 2 * 7 + 40) << "the text is black";
}
