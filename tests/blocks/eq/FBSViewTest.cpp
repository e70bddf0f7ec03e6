// The feedback suppressor's editor opened through its manager: the filters the unit set, the
// control word's buttons, the commands, the AUTO run's window and wait, and what the page hears
// as a graph editor.
#include "CCurveSet.h"
#include "CEQCtrl.h"
#include "CFBSMan.h"
#include "CFBSRunDlg.h"
#include "CFBSView.h"
#include "CGraphPoint.h"
#include "WaitingLink.h"
#include "UserMessages.h"
#include "DataManFixture.h"
#include "EQViewTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <bit>
#include <set>

namespace {

using L = Layout0853;

// Scans the top-level widgets for the first CFBSRunDlg; null means no run window is open, which
// the tests use to check that a finished or cancelled run has closed its window.
CFBSRunDlg* RunWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* run = qobject_cast<CFBSRunDlg*>(window))
            return run;
    return nullptr;
}

// Runs action on the AUTO run's window once the run waits for the unit.
void WhenWaiting(std::function<void(CFBSRunDlg&)> action)
{
    // A zero-delay timer fires only once an event loop runs, so the action runs inside the
    // StartAutoRun call that follows it, while that run is waiting.
    QTimer::singleShot(0, [action] {
        CFBSRunDlg* run = RunWindow();
        // ASSERT inside a lambda returns only from the lambda: a missing or idle run fails the
        // test and skips the action instead of dereferencing null.
        ASSERT_TRUE(run && run->IsWaiting()) << "no AUTO run waits";
        action(*run);
    });
}

// COLORREF keeps red in the low byte, green in the next and blue in the third, so 0x00FF0000
// becomes QColor(0, 0, 255).
QColor Colour(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

// Each test starts with filter 0 written into the unit's memory before the editor opens, so the
// page reads it on its first fill.
class FBSViewTest : public EQViewTest
{
protected:
    void SetUp() override
    {
        EQViewTest::SetUp();
        // Filter 0 an AUTO notch at 2.5 kHz, -9 dB; the rest not in use.
        Store().MemoryRecord(0, L::FbsFilter(0)).value = std::bit_cast<DWORD>(2500.0f);
        Store().MemoryRecord(0, L::FbsFilter(0) + 1).value = std::bit_cast<DWORD>(-9.0f);
        Store().MemoryRecord(0, L::FbsFilter(0) + 2).value = std::bit_cast<DWORD>(10.0f);
        // The top byte of the filter's fourth word picks the mode the table shows: 1 reads as
        // "Auto", and 2 as "Dynamic" in FiltersAreForDisplayOnly.
        Store().MemoryRecord(0, L::FbsFilter(0) + 3).value = 1u << 24;
    }

    CFBSView* OpenOnline(bool online)
    {
        // Set before Open because the document answers IsOnline from this field, and the first
        // test shows an offline page opening with Start greyed.
        doc.online = online ? TRUE : FALSE;
        CFBSView* view = Open<CFBSView>(0, ET_FBS);
        // fbs stays null when the view failed to open, so each test asserts the view before
        // touching fbs.
        fbs = view ? dynamic_cast<CFBSMan*>(view->GetManager()) : nullptr;
        return view;
    }

    // The tests read this word by fields: bits 24–31 the DYNAMIC switch, bits 16–23 the split
    // combo's choice, and bits 8–15 the pending command.
    DWORD Control() { return Store().MemoryRecord(-1, L::kFbsControl).value; }

    CFBSMan* fbs = nullptr;
};

TEST_F(FBSViewTest, ShowsTheFiltersAndOffersTheCommandsOnlyOnLine)
{
    CFBSView* view = OpenOnline(false);
    ASSERT_NE(view, nullptr);
    QTableWidget* table = view->GetTable();
    ASSERT_EQ(table->rowCount(), 12);
    EXPECT_EQ(table->item(0, 1)->text(), "Auto");
    EXPECT_EQ(table->item(0, 3)->text(), "2.50k");
    EXPECT_EQ(table->item(1, 2)->text(), "-----");
    EXPECT_EQ(view->GetSplitCombo()->currentIndex(), 7);
    EXPECT_FALSE(view->GetStartButton()->isEnabled());
    EXPECT_FALSE(view->GetClearDynamicButton()->isEnabled());

    // The document's override hands the message to every open page, as the editor bars would.
    doc.SendToViews(UM_ONLINE, 0, 0);
    EXPECT_TRUE(view->GetStartButton()->isEnabled());
    EXPECT_TRUE(view->GetClearAutoButton()->isEnabled());
    view->GetSplitCombo()->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, so the test emits it as a user's pick would.
    emit view->GetSplitCombo()->activated(0);
    EXPECT_EQ((Control() >> 16) & 0xFF, 0u);
    // Index 0 writes 0 into bits 16–23; with that split no filter is AUTO, so Start goes grey.
    EXPECT_FALSE(view->GetStartButton()->isEnabled()) << "no AUTO filter, no AUTO run";
    doc.SendToViews(UM_OFFLINE, 0, 0);
    EXPECT_FALSE(view->GetClearAutoButton()->isEnabled());
}

TEST_F(FBSViewTest, ControlsWriteTheControlWordAndCommandsLeaveNoCommandPending)
{
    CFBSView* view = OpenOnline(true);
    ASSERT_NE(view, nullptr);
    const int steps = doc.undo.GetStepCount();
    view->GetDynamicButton()->click();
    EXPECT_EQ(Control() >> 24, 1u);
    EXPECT_EQ(view->GetDynamicButton()->text(), "On");
    // Switching DYNAMIC is an edit and adds exactly one undo step.
    EXPECT_EQ(doc.undo.GetStepCount(), steps + 1);

    // Clearing PRF_SEND first lets the check below prove that the clear command set it again.
    Store().MemoryRecord(-1, L::kFbsControl).flags &= static_cast<BYTE>(~PRF_SEND);
    view->GetClearDynamicButton()->click();
    EXPECT_EQ((Control() >> 8) & 0xFF, 0u);
    EXPECT_TRUE(Store().MemoryRecord(-1, L::kFbsControl).flags & PRF_SEND);
    EXPECT_EQ(Control() >> 24, 1u);
    // The command byte is back to 0, the DYNAMIC byte is untouched and the undo count is
    // unchanged.
    EXPECT_EQ(doc.undo.GetStepCount(), steps + 1) << "a command is no edit";
}

TEST_F(FBSViewTest, FiltersAreForDisplayOnly)
{
    CFBSView* view = OpenOnline(true);
    ASSERT_NE(view, nullptr);
    CGraphPoint* filter = fbs->GetPointAt(0);
    const DWORD before = Store().MemoryRecord(-1, L::FbsFilter(0)).value;
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(view->GetGraph(), &right);
    // A point 8 pixels into the dot's hit rect counts as a hit (1), yet neither the arrow key nor
    // the press and release changes the stored frequency.
    EXPECT_EQ(view->GetGraph()->GetPlot()->OnLButtonDown(0, filter->GetHitRect().left + 8, filter->GetHitRect().top + 8), 1);
    view->GetGraph()->GetPlot()->OnLButtonUp(0, 0, 0);
    EXPECT_EQ(Store().MemoryRecord(-1, L::FbsFilter(0)).value, before);

    // New data from the unit is shown.
    Store().MemoryRecord(-1, L::FbsFilter(1) + 3).value = 2u << 24;
    Store().MemoryRecord(-1, L::FbsFilter(1)).value = std::bit_cast<DWORD>(400.0f);
    doc.SendToViews(UM_FBSDATARECEIVED, 0, 0);
    EXPECT_EQ(view->GetTable()->item(1, 1)->text(), "Dynamic");
    EXPECT_EQ(view->GetTable()->item(1, 3)->text(), " 400");
}

TEST_F(FBSViewTest, TheFilterTableSelectsWholeRowsOneAtATimeAsTheBandTableDoes)
{
    CFBSView* view = OpenOnline(false);
    ASSERT_NE(view, nullptr);
    // The Table button shows the table; the events are processed so that the item rects have their
    // final layout before cells are clicked.
    view->GetTableButton()->click();
    QTableWidget* table = view->GetTable();
    ASSERT_TRUE(table->isVisible());
    QApplication::processEvents();
    const auto cell = [table](int row, int column) { return table->visualItemRect(table->item(row, column)).center(); };
    const auto selectedRows = [table] {
        std::set<int> rows;
        for (const QTableWidgetItem* item : table->selectedItems())
            rows.insert(item->row());
        return rows;
    };

    // Every heading must line up left, whether by its own alignment or by the header's default.
    for (int column = 0; column < table->columnCount(); ++column)
        EXPECT_EQ(HeadingAlignment(table, column), Qt::AlignLeft) << "heading " << column;

    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell(2, 3));
    EXPECT_EQ(selectedRows(), std::set<int>{2});
    EXPECT_EQ(table->selectedItems().size(), table->columnCount()) << "the whole row";
    // A click with Shift or Ctrl still chooses one row.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(5, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, cell(7, 1));
    EXPECT_EQ(selectedRows(), std::set<int>{7});
    // The headings are no buttons: a click on one selects no column.
    QHeaderView* header = table->horizontalHeader();
    // The click lands 5 pixels into the third heading, halfway down the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_EQ(selectedRows(), std::set<int>{7});
    EXPECT_EQ(table->selectedItems().size(), table->columnCount());
}

TEST_F(FBSViewTest, AutoRunWaitsForTheUnitAndCancelStopsIt)
{
    CFBSView* view = OpenOnline(true);
    ASSERT_NE(view, nullptr);
    // The unit reports the run going on twice, then its end.
    doc.statusReplies = {1, 1, 0};
    bool reentered = true;
    WhenWaiting([&](CFBSRunDlg& run) {
        // Called while the first run waits, so it must return false and leave Start grey.
        reentered = view->StartAutoRun();
        EXPECT_FALSE(view->GetStartButton()->isEnabled());
        for (int i = 0; i < 3; ++i)
            run.Poll();
    });
    // Returns only after the run has ended: three status reads, command byte cleared and the run
    // window closed.
    EXPECT_TRUE(view->StartAutoRun());
    EXPECT_FALSE(reentered) << "a second start while the run waits is refused";
    EXPECT_EQ(doc.statusReads, 3);
    EXPECT_FALSE(view->IsRunning());
    EXPECT_TRUE(view->GetStartButton()->isEnabled());
    EXPECT_EQ((Control() >> 8) & 0xFF, 0u);
    EXPECT_EQ(RunWindow(), nullptr);

    // The button stops the run: it goes grey, the window stays until the stop has gone out.
    doc.statusReplies = {1, 1, 1};
    bool windowStayed = false;
    WhenWaiting([&](CFBSRunDlg& run) {
        run.GetCancelButton()->click();
        // Checked right after the click: the window is still up with Cancel greyed until the stop
        // has been sent.
        windowStayed = run.isVisible() && !run.GetCancelButton()->isEnabled();
    });
    EXPECT_TRUE(view->StartAutoRun());
    EXPECT_TRUE(windowStayed);
    EXPECT_FALSE(view->IsRunning());
    EXPECT_EQ(RunWindow(), nullptr);
    EXPECT_TRUE(view->window()->isEnabled());
}

// While the link waits further down the stack (its standby window up in the middle of a poll),
// the run's timer reads no status: the read would be refused there, and a status not read is no
// end of the run. Once the wait is over the reads go on.
TEST_F(FBSViewTest, TheRunReadsNoStatusWhileTheLinkWaits)
{
    CFBSView* view = OpenOnline(true);
    ASSERT_NE(view, nullptr);
    WaitingLink link;
    link.waiting = true;
    doc.statusReplies = {0};
    int readsWhileWaiting = -1;
    WhenWaiting([&](CFBSRunDlg& run) {
        // This first Poll comes while the link waits, so it must read nothing; the second reads
        // the 0 and ends the run.
        run.Poll();
        readsWhileWaiting = doc.statusReads;
        link.waiting = false;
        run.Poll();
    });
    EXPECT_TRUE(view->StartAutoRun());
    EXPECT_EQ(readsWhileWaiting, 0);
    EXPECT_EQ(doc.statusReads, 1) << "the run ends by the status read after the wait";
}

TEST_F(FBSViewTest, TheRunsWindowIsUpOverADisabledMainWindowBeforeTheStartGoesOut)
{
    CFBSView* view = OpenOnline(true);
    ASSERT_NE(view, nullptr);
    ScriptedLink link;
    Store().SetLink(&link);
    unit->SetOnlineState(1);
    std::vector<int> commands;
    bool windowUp = false;
    bool mainWindowDisabled = false;
    // Runs on each link step: it records every command that goes out with PRF_SEND set, and at the
    // start command it notes the run window's and the main window's state.
    link.step = [&](CDataMan* store) {
        const ParamRecord& control = store->MemoryRecord(-1, L::kFbsControl);
        const int command = static_cast<int>((control.value >> 8) & 0xFF);
        if ((control.flags & PRF_SEND) && command != 0) {
            commands.push_back(command);
            if (command == CFBSMan::CMD_START_AUTO) {
                windowUp = RunWindow() && RunWindow()->isVisible() && RunWindow()->isEnabled();
                mainWindowDisabled = !view->window()->isEnabled();
            }
        }
        // Drain passes the store's pending records on as the link would.
        return link.Drain(store);
    };
    // One Poll reads the 1, then Cancel makes the stop the second command sent.
    doc.statusReplies = {1};
    WhenWaiting([](CFBSRunDlg& run) {
        run.Poll();
        run.GetCancelButton()->click();
    });
    EXPECT_TRUE(view->StartAutoRun());
    EXPECT_EQ(commands, (std::vector<int>{CFBSMan::CMD_START_AUTO, CFBSMan::CMD_STOP_AUTO}));
    EXPECT_TRUE(windowUp) << "\"Auto mode is running.\" is shown before the start goes out";
    EXPECT_TRUE(mainWindowDisabled);
    EXPECT_TRUE(view->window()->isEnabled()) << "the main window is given back";
    EXPECT_EQ(RunWindow(), nullptr);
    // The link is local to this test, so the store's pointer is cleared and the unit set offline
    // again before the link is destroyed.
    Store().SetLink(nullptr);
    unit->SetOnlineState(0);
}

TEST_F(FBSViewTest, TheFiltersFollowACurveColourChange)
{
    std::string colours;
    // Colour saves and loads go to the local string rather than a stored profile; both are reset
    // at the end so that no later test calls lambdas that hold this dead local.
    CCurveSet::SetColourProfile([&] { return colours; }, [&](const std::string& bytes) { colours = bytes; });
    CFBSView* view = OpenOnline(false);
    ASSERT_NE(view, nullptr);
    QWidget* graph = view->GetGraph();
    const CGraphPoint* filter = fbs->GetPointAt(0);
    // Mapped to the top-level window's coordinates because grabWindow captures that whole window.
    const QPoint centre = graph->mapTo(graph->window(), QPoint(filter->GetHitRect().left + 8, filter->GetHitRect().top + 8));
    // What the screen shows, without painting anything anew.
    const auto shown = [&] {
        QApplication::processEvents();
        // processEvents lets pending repaints reach the screen first, so the pixel shows what a
        // user would see.
        return graph->screen()->grabWindow(graph->window()->winId()).toImage().pixelColor(centre);
    };
    ASSERT_EQ(shown(), Colour(filter->GetCurveColour()));
    const COLORREF blue = 0x00FF0000;
    CCurveSet::SetLineColor(fbs, 0, blue);
    EXPECT_EQ(shown(), Colour(blue)) << "the filter's dot is drawn again in the new colour";
    CCurveSet::SetColourProfile(nullptr, nullptr);
    CCurveSet::ResetColours();
}

TEST_F(FBSViewTest, TheJapaneseFormShowsTheEnglishTexts)
{
    // The Japanese texts stay active for the whole test; the FBS labels and buttons must still
    // read in English, while Scale uses the Japanese text of the other graph pages.
    const JapaneseTexts japanese;
    CFBSView* view = OpenOnline(false);
    ASSERT_NE(view, nullptr);
    QStringList labels;
    for (const QLabel* label : view->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"DYNAMIC Mode", "AUTO Start", "AUTO : DYNAMIC", "Clear DYNAMIC", "Clear AUTO"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
    EXPECT_EQ(view->GetDynamicButton()->text(), "Off");
    EXPECT_EQ(view->GetStartButton()->text(), "Start");
    EXPECT_EQ(view->GetClearDynamicButton()->text(), "Clear");
    EXPECT_EQ(view->GetClearAutoButton()->text(), "Clear");
    EXPECT_EQ(view->GetTableButton()->text(), "&Table");
    // The Scale button reads as on every graph page.
    EXPECT_EQ(view->GetScaleButton()->text(), QString::fromUtf8("スケール(&S)..."));
    QStringList headings;
    for (int c = 0; c < view->GetTable()->columnCount(); ++c)
        headings << view->GetTable()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, (QStringList{"Filter", "Mode", "Gain(dB)", "Freq.(Hz)", "Q"}));
}
