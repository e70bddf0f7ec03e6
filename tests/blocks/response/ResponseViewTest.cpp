// The pages of the "Response View" bar, opened as the editors open them: the crossover group's
// response with its import and calibration, and the output response with its sources.
#include "../eq/EQViewTestSupport.h"
#include "CCalibrationDlg.h"
#include "CCombinedTrace.h"
#include "CColorSwatchButton.h"
#include "CNotifySpinButton.h"
#include "CResponseGraph.h"
#include "CResponseGraphWnd.h"
#include "CResponseMan.h"
#include "CResponseTrace.h"
#include "CResponseView.h"
#include "CShiftJisText.h"
#include "FakeClock.h"
#include "CTotalRespCurveGroup.h"
#include "CTotalRespMan.h"
#include "CTotalRespView.h"
#include "FitTextToWidth.h"
#include "IBlockProfile.h"
#include "JapaneseTexts.h"
#include "ResponseGrid.h"
#include "ResponseViews.h"
#include "UserMessages.h"

#include <QCheckBox>
#include <QTimer>
#include <QTimerEvent>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include "CGraphPoint.h"
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>
#include <optional>
#include <fstream>
#include <unistd.h>

namespace {

using L = Layout0853;

// Scans the menu's actions in order and returns the first whose data reads as the given integer
// id, or nullptr when none does; the tests use nullptr to show that an item is not offered. An
// action without data reads as 0, so an id of 0 would match it.
QAction* ActionWithData(QMenu* menu, int id)
{
    for (QAction* action : menu->actions())
        if (action->data().toInt() == id)
            return action;
    return nullptr;
}

}  // namespace

// Builds on the EQ view fixture, whose frame, unit, document, store and factory the tests use. It
// adds a scratch folder for measurement files, keeps the response bar's tabs shown at a fixed
// size, and gives helpers to find a page, write a file, switch a matrix crosspoint and open a
// crossover pair's response page.
class ResponseViewTest : public EQViewTest
{
protected:
    void SetUp() override
    {
        // The response views are registered before the base setup runs, so that the base's frame
        // and unit are built with them in place.
        RegisterResponseViews();
        EQViewTest::SetUp();
        // The process id in the folder name keeps test processes that run at the same time from
        // sharing or deleting each other's files.
        folder = std::filesystem::temp_directory_path() / ("q5-response-view-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The tabs get a real size and are shown so that layouts, label widths and mouse positions
        // have geometry; tests that measure widths resize them again.
        frame->response.tabs.resize(1200, 700);
        frame->response.tabs.show();
    }
    void TearDown() override
    {
        // The pages are removed before the folder, so that no page still refers to files that are
        // about to be deleted.
        frame->response.RemoveAllTabs();
        std::filesystem::remove_all(folder);
        // The import test turns both file types on in the block profile; writing 0 here means the
        // next test starts with those filters off again.
        GetBlockProfile()->WriteInt("Settings", "TD1 Files", 0);
        GetBlockProfile()->WriteInt("Settings", "CSV", 0);
        EQViewTest::TearDown();
    }

    // Returns the first tab of the bar that is a View, or nullptr when no open page has that type;
    // the cast is what tells the crossover page from the output page.
    template <class View>
    View* Page()
    {
        for (int i = 0; i < frame->response.tabs.count(); ++i)
            if (auto* view = dynamic_cast<View*>(frame->response.tabs.widget(i)))
                return view;
        return nullptr;
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = folder / name;
        // Binary mode keeps "\n" as written, so a fixture's line count matches the line the import
        // reports. The temporary stream is closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    void Route(int input, int output, bool on)
    {
        // The routing word of an input is record 0 at the matrix's address for that input. Output
        // n is bit 16 + n, so input 1 to output 0 sets bit 16 (0x10000) and output 7 sets bit 23.
        DWORD& word = Store().MemoryRecord(0, L::MatrixRoute(input)).value;
        // Only the chosen output's bit changes; every other crosspoint of the input keeps its
        // state.
        word = on ? (word | (1u << (16 + output))) : (word & ~(1u << (16 + output)));
    }

    // The response page of a crossover pair at output 1, opened as its editor opens it.
    void OpenPairResponse()
    {
        // sizes[0] = 2 makes group 0 a pair of outputs. Aggregate initialization fills the rest of
        // each array with zeros, so {1, 1} sets only its first two entries.
        int sizes[8] = {2}, one[8] = {1, 1}, none[8] = {};
        unit->ApplyXoverGroup(0, sizes, one, one, none, none);
        // Opening the first crossover's editor is what puts its response page into the bar; the
        // test then finds that page by type rather than by its tab index.
        ASSERT_NE(unit->OpenElementEditor(0, ET_XOVER_FIRST, 0), nullptr);
        pairView = Page<CResponseView>();
        ASSERT_NE(pairView, nullptr);
        // The page's manager must be the crossover response manager, because the tests reach rows,
        // traces and the dual display through it.
        pairResponse = dynamic_cast<CResponseMan*>(pairView->GetManager());
        ASSERT_NE(pairResponse, nullptr);
    }

    // This folder is created anew for each test and deleted in TearDown.
    std::filesystem::path folder;
    // These two are set only by OpenPairResponse and stay null in tests that open the output page
    // alone.
    CResponseView* pairView = nullptr;
    CResponseMan* pairResponse = nullptr;
};

TEST_F(ResponseViewTest, ImportsAMeasurementThroughTheMenuAndItsDialogAndKeepsItWhenAFileFails)
{
    // ASSERT_NO_FATAL_FAILURE stops this test as well when an assertion in the helper fails;
    // without it only the helper would return, and the test would go on with null pointers.
    ASSERT_NO_FATAL_FAILURE(OpenPairResponse());
    CResponseView* view = pairView;
    CResponseMan* response = pairResponse;
    // A pair shows its rows 0 and 1 and the combined row, but not row 2. Adjust stays disabled
    // until some output has a measurement.
    EXPECT_TRUE(view->GetRowBox(1)->isVisibleTo(view));
    EXPECT_FALSE(view->GetRowBox(2)->isVisibleTo(view));
    EXPECT_TRUE(view->GetRowBox(CResponseMan::kCombinedRow)->isVisibleTo(view));
    EXPECT_FALSE(view->GetAdjustButton()->isEnabled());
    // Both outputs and their sum are drawn.
    EXPECT_EQ(view->GetGraphWnd(0)->GetGraph()->GetCurves().size(), 3u);

    QMenu* menu = view->OpenImportMenu();
    // The import menu offers one item per output of the pair, so FIRST + 1 is there and FIRST + 2
    // is not. Release is disabled while nothing has been imported.
    ASSERT_NE(ActionWithData(menu, CResponseView::ID_IMPORT_FIRST + 1), nullptr);
    EXPECT_EQ(ActionWithData(menu, CResponseView::ID_IMPORT_FIRST + 2), nullptr);
    EXPECT_FALSE(ActionWithData(menu, CResponseView::ID_RELEASE_IMPORT)->isEnabled());
    ActionWithData(menu, CResponseView::ID_IMPORT_FIRST + 1)->trigger();
    menu->close();
    // Triggering the item leaves its file dialog as a child of the view, which is how the test
    // reaches the dialog without a modal loop.
    auto* dialog = view->findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    // The desktop's own open dialog, under its own title.
    QFileDialog plain;
    plain.setOption(QFileDialog::DontUseNativeDialog, true);
    plain.setFileMode(QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->windowTitle().toStdString(), plain.windowTitle().toStdString());
    EXPECT_EQ(dialog->nameFilters(), QStringList({"Smaart Files (*.txt)", "TDS Files (*.tds)"}))
        << "TD1 and CSV files only when the settings turn them on";
    dialog->close();

    // With both settings on, the dialog lists two more filters, in the order shown below.
    GetBlockProfile()->WriteInt("Settings", "TD1 Files", 1);
    GetBlockProfile()->WriteInt("Settings", "CSV", 1);
    dialog = view->OpenImportDialog(1);
    EXPECT_EQ(dialog->nameFilters(),
              QStringList({"Smaart Files (*.txt)", "TDS Files (*.tds)", "TD1 Files (*.td1)", "CSV Files (*.csv)"}));
    const std::string path = Write("sub.csv", "1000,6,0\n2000,0,0\n");
    const std::string cwd = std::filesystem::current_path().string();
    // The name filter is selected before the file is emitted, because the chosen filter sets the
    // file type that is read and remembered.
    dialog->selectNameFilter("CSV Files (*.csv)");
    emit dialog->fileSelected(QString::fromStdString(path));
    dialog->close();
    // Importing must not leave the process's working directory changed.
    EXPECT_EQ(std::filesystem::current_path().string(), cwd);
    // The stored type counts from 1 in the filter list, so the CSV filter, fourth after the other
    // three, is stored as 4.
    EXPECT_EQ(GetBlockProfile()->GetInt("Settings", "Last Selected Import-Type", 0), 4) << "after Smaart, TDS, TD1";
    EXPECT_EQ(unit->GetResponseFileName(1), path);
    // The file gives 6 dB at 1 kHz, and the output's stored amplitude reads -6 once it is
    // imported.
    EXPECT_EQ(unit->GetResponseAmplitude(1), -6.0);
    EXPECT_TRUE(response->GetTrace(1)->HasMeasuredData());
    EXPECT_TRUE(view->GetAdjustButton()->isEnabled());

    // A damaged file is reported, naming the line, and the measurement stays.
    const std::string bad = Write("bad.td1", "h\nh\nh\nh\nh\nh\nh\nh\nPoints,0\n");
    // The failed import returns false and leaves a message box under the view; the earlier file
    // and its measured data must stay.
    EXPECT_FALSE(view->ImportFile(1, QString::fromStdString(bad)));
    auto* box = view->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains("bad.td1"));
    EXPECT_TRUE(box->text().contains("(line 9)")) << box->text().toStdString();
    box->close();
    EXPECT_EQ(unit->GetResponseFileName(1), path);
    EXPECT_TRUE(response->GetTrace(1)->HasMeasuredData());

    // Calibration: the arrows move every measured output; Cancel gives the values back.
    CCalibrationDlg* calibration = view->OpenCalibration();
    // Each amplitude step adds 1 and each delay step adds 1, so two amplitude steps and one delay
    // step take -6 to -4 and 0 to 1. The button writes the amplitude with a leading space.
    calibration->StepAmplitude(1);
    calibration->StepAmplitude(1);
    calibration->StepDelay(1);
    EXPECT_EQ(unit->GetResponseAmplitude(1), -4.0);
    EXPECT_EQ(unit->GetResponseDelay(1), 1.0);
    EXPECT_EQ(calibration->GetAmplitudeButton()->text(), " -4.0");
    // Cancel puts back both values as they were when the dialog opened.
    calibration->reject();
    EXPECT_EQ(unit->GetResponseAmplitude(1), -6.0);
    EXPECT_EQ(unit->GetResponseDelay(1), 0.0);

    menu = view->OpenImportMenu();
    // Releasing the import clears every measurement and the stored file name, and Adjust is
    // disabled again.
    ActionWithData(menu, CResponseView::ID_RELEASE_IMPORT)->trigger();
    menu->close();
    EXPECT_FALSE(response->AnyMeasured());
    EXPECT_EQ(unit->GetResponseFileName(1), "");
    EXPECT_FALSE(view->GetAdjustButton()->isEnabled());

    // A press on a curve tracks it and reads its value out; one far from every curve does not.
    CResponseGraphWnd* wnd = view->GetGraphWnd(0);
    CResponseGraph* graph = wnd->GetGraph();
    CCurveSet* curve0 = response->GetTrace(0);
    // The press goes 3 pixels below the curve's own pixel at 1 kHz, so it must hit the curve
    // within a small tolerance.
    const PlotPoint on = graph->ValueToPixel(1000.0, curve0->GetResponseValue(1000.0, graph));
    Mouse(wnd, QEvent::MouseButtonPress, QPoint(on.x, on.y + 3), Qt::LeftButton);
    EXPECT_NE(graph->GetTrackedCurve(), nullptr);
    EXPECT_TRUE(graph->GetTrackedCurve()->IsSelected());
    // The pixel column of 1400 Hz; the value passed with it does not affect x.
    const int at1400 = graph->ValueToPixel(1400.0, 0.0).x;
    Mouse(wnd, QEvent::MouseMove, QPoint(at1400, on.y), Qt::LeftButton);
    EXPECT_GT(graph->GetCursorFrequency(), 1300.0);
    EXPECT_LT(graph->GetCursorFrequency(), 1500.0);
    // The cursor sits between 1300 and 1500 Hz, yet the box shows "1k", as the axis labels would
    // write that frequency.
    EXPECT_EQ(graph->GetReadOutFrequencyText().toStdString(), "1k") << "the frequency box writes it as the axis labels do";
    Mouse(wnd, QEvent::MouseButtonRelease, QPoint(at1400, on.y), Qt::NoButton);
    EXPECT_EQ(graph->GetTrackedCurve(), nullptr);
    // The far press goes 50 pixels up, unless the curve lies within 60 pixels of the plot's top,
    // in which case it goes 50 pixels down; either way it stays inside the plot and away from
    // every curve.
    const int far = on.y > graph->GetPlotRect().top + 60 ? on.y - 50 : on.y + 50;
    Mouse(wnd, QEvent::MouseButtonPress, QPoint(on.x, far), Qt::LeftButton);
    EXPECT_EQ(graph->GetTrackedCurve(), nullptr);

    // Show and On are push-like check boxes and reach the manager.
    EXPECT_TRUE(view->GetOnButton(0)->isCheckable());
    EXPECT_TRUE(view->GetShowButton(0)->isCheckable());
    EXPECT_TRUE(view->GetShowButton(0)->isChecked());
    // On and Show are checkable. A checked On button means the output is off and reads "Off", and
    // an unchecked Show hides the combined curve.
    view->GetOnButton(0)->click();
    EXPECT_TRUE(response->GetOff(0));
    EXPECT_TRUE(view->GetOnButton(0)->isChecked());
    EXPECT_EQ(view->GetOnButton(0)->text(), "Off");
    view->GetShowButton(CResponseMan::kCombinedRow)->click();
    EXPECT_FALSE(response->GetShow(CResponseMan::kCombinedRow));
    EXPECT_FALSE(view->GetShowButton(CResponseMan::kCombinedRow)->isChecked());
}

TEST_F(ResponseViewTest, MenuButtonsShowPressedWhileTheirMenuIsOpenAndOneMenuOpensAtATime)
{
    ASSERT_NO_FATAL_FAILURE(OpenPairResponse());
    CResponseView* view = pairView;
    // While a menu is open its button is held down, and asking for a second menu returns nullptr.
    QMenu* type = view->OpenTypeMenu();
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(view->GetTypeButton()->isDown());
    EXPECT_EQ(view->OpenImportMenu(), nullptr) << "the type menu is open";
    type->close();
    // Events are processed after the close, so that the button's release is handled before it is
    // checked.
    QApplication::processEvents();
    EXPECT_FALSE(view->GetTypeButton()->isDown());
    QMenu* import = view->OpenImportMenu();
    ASSERT_NE(import, nullptr);
    EXPECT_TRUE(view->GetImportButton()->isDown());
    EXPECT_EQ(view->OpenTypeMenu(), nullptr);
    import->close();
    QApplication::processEvents();
    EXPECT_FALSE(view->GetImportButton()->isDown());
}

// Each menu of the pages opens at its button's lower left corner, just below the button.
TEST_F(ResponseViewTest, MenusOpenJustBelowTheirButtons)
{
    ASSERT_NO_FATAL_FAILURE(OpenPairResponse());
    // The lower left corner of a button in screen coordinates, one pixel below its last row, which
    // is where each menu must open.
    const auto below = [](QPushButton* button) { return button->mapToGlobal(QPoint(0, button->height())); };
    QMenu* menu = pairView->OpenTypeMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->pos(), below(pairView->GetTypeButton()));
    menu->close();
    QApplication::processEvents();
    ASSERT_NE(menu = pairView->OpenImportMenu(), nullptr);
    EXPECT_EQ(menu->pos(), below(pairView->GetImportButton()));
    menu->close();
    QApplication::processEvents();

    // Output 0 needs a routed input, or its source button would offer no menu.
    Route(1, 0, true);
    ASSERT_NE(unit->OpenElementEditor(0, ET_OUTPUT_FILTER, 0), nullptr);
    CTotalRespView* total = Page<CTotalRespView>();
    ASSERT_NE(total, nullptr);
    ASSERT_NE(menu = total->OpenSourceMenu(0), nullptr);
    EXPECT_EQ(menu->pos(), below(total->GetSourceButton(0)));
    menu->close();
}

TEST_F(ResponseViewTest, TheTypeMenuSwitchesBetweenOneGraphAndTwo)
{
    ASSERT_NO_FATAL_FAILURE(OpenPairResponse());
    CResponseView* view = pairView;
    // Opens the type menu, checks that all six kinds and pairs are listed, and triggers the one
    // asked for. Its ASSERTs end only this lambda.
    const auto choose = [view](int id) {
        QMenu* menu = view->OpenTypeMenu();
        ASSERT_NE(menu, nullptr);
        for (int kind = CResponseView::ID_KIND_FIRST; kind < CResponseView::ID_KIND_FIRST + 6; ++kind)
            EXPECT_NE(ActionWithData(menu, kind), nullptr) << "every kind and pair is offered: " << kind;
        QAction* choice = ActionWithData(menu, id);
        ASSERT_NE(choice, nullptr);
        choice->trigger();
        menu->close();
        QApplication::processEvents();
    };
    ASSERT_FALSE(pairResponse->IsDualDisplay());
    // Choosing a pair turns the dual display on and shows the second graph. The menu marks only
    // the pair, not the single kind it begins with.
    choose(CResponseView::ID_KIND_FIRST + 4); // amplitude and group delay
    EXPECT_TRUE(pairResponse->IsDualDisplay());
    EXPECT_TRUE(view->GetGraphWnd(1)->isVisibleTo(view));
    EXPECT_EQ(view->GetTypeText(), "Ampl./G.Delay");
    QMenu* menu = view->OpenTypeMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(ActionWithData(menu, CResponseView::ID_KIND_FIRST + 4)->isChecked()) << "the pair shown is marked";
    EXPECT_FALSE(ActionWithData(menu, CResponseView::ID_KIND_FIRST)->isChecked());
    menu->close();
    QApplication::processEvents();
    // Choosing a single kind turns the dual display off and hides the second graph again.
    choose(CResponseView::ID_KIND_FIRST); // amplitude alone
    EXPECT_FALSE(pairResponse->IsDualDisplay());
    EXPECT_FALSE(view->GetGraphWnd(1)->isVisibleTo(view));
    EXPECT_EQ(view->GetTypeText(), "Amplitude (dB)");
}

TEST_F(ResponseViewTest, AGraphTakesTheFocusWhenThePointerRestsOnItAndKeepsItsKeys)
{
    ASSERT_NO_FATAL_FAILURE(OpenPairResponse());
    // A page too small for its form scrolls, as a key that reached it would scroll it.
    frame->response.tabs.resize(420, 200);
    QApplication::processEvents();
    QScrollBar* scroll = pairView->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    CResponseGraphWnd* graph = pairView->GetGraphWnd(0);
    // The focus starts on another control, so that a focus change is only the graph's doing.
    pairView->GetTypeButton()->setFocus();
    Mouse(graph, QEvent::MouseMove, graph->rect().center(), Qt::NoButton);
    // A move only starts the hover timer; firing that timer by hand is what gives the graph the
    // focus.
    EXPECT_TRUE(graph->IsHoverTimerRunning());
    EXPECT_NE(graph->window()->focusWidget(), graph) << "not before the pointer has rested";
    graph->FireHoverTimer();
    EXPECT_EQ(graph->window()->focusWidget(), graph);
    const int top = scroll->value();
    // Down, Page Down and Right are sent straight to the graph; the page's scroll value must not
    // change, so the graph keeps these keys.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Right}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(graph, &press);
    }
    EXPECT_EQ(scroll->value(), top) << "the graph keeps the keys it is given";
}

TEST_F(ResponseViewTest, TheGraphsTakeThePageBelowTheControlsToItsBottom)
{
    ASSERT_NO_FATAL_FAILURE(OpenPairResponse());
    CResponseView* view = pairView;
    frame->response.tabs.setCurrentWidget(view);
    // The page is made current and given a size, so that its form is laid out before the geometry
    // is read.
    frame->response.tabs.resize(1000, 600);
    QApplication::processEvents();
    QWidget* form = view->widget();
    const QRect graph = view->GetGraphWnd(0)->geometry();
    EXPECT_GT(graph.top(), view->GetRowBox(0)->geometry().bottom()) << "the rows are above the graph";
    EXPECT_GT(graph.top(), view->GetTypeButton()->geometry().bottom());
    // The graph ends within 16 pixels of the form's bottom, so it takes the height left under the
    // controls.
    EXPECT_GE(graph.bottom(), form->height() - 16) << "the graph ends at the page's bottom";
}

TEST_F(ResponseViewTest, APageShownAgainTakesTheDisplayKindAnotherPageChose)
{
    ASSERT_NO_FATAL_FAILURE(OpenPairResponse());
    // The output filter's editor adds the output response page beside the pair's page.
    ASSERT_NE(unit->OpenElementEditor(0, ET_OUTPUT_FILTER, 0), nullptr);
    auto* total = Page<CTotalRespView>();
    ASSERT_NE(total, nullptr);
    frame->response.tabs.setCurrentWidget(total);
    QApplication::processEvents();
    // Phase is chosen on the output page only; showing the pair's page then must bring it to
    // phase, with kind 1 and a value range within plus and minus 180.
    total->OnDisplayCommand(CResponseView::ID_KIND_FIRST + 1); // phase
    EXPECT_EQ(total->GetTypeText(), "Phase (deg.)");
    frame->response.tabs.setCurrentWidget(pairView);
    QApplication::processEvents();
    EXPECT_EQ(pairView->GetTypeText(), "Phase (deg.)");
    CResponseGraph* graph = pairView->GetGraphWnd(0)->GetGraph();
    EXPECT_EQ(graph->GetDisplayKind(), 1);
    EXPECT_LE(graph->GetValueTop(), 180.0);
    EXPECT_GE(graph->GetValueBottom(), -180.0);
    // The kind is set back to amplitude, so that the choice shared between the pages does not
    // carry into later tests.
    total->OnDisplayCommand(CResponseView::ID_KIND_FIRST);
}

TEST_F(ResponseViewTest, CalibrationStepsWithItsSpinsMarksTheDocumentAndAClosedDialogGivesTheValuesBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenPairResponse());
    // Importing 6 dB at 1 kHz on row 0 gives the amplitude of -6 that the steps start from.
    ASSERT_TRUE(pairView->ImportFile(0, QString::fromStdString(Write("m.csv", "1000,6,0\n"))));
    ASSERT_EQ(unit->GetResponseAmplitude(0), -6.0);
    // The flag is cleared, so that only the calibration step can set it again.
    doc.modified = FALSE;
    auto* calibration = new CCalibrationDlg(pairResponse, pairView);
    // The two spin buttons are found by their object names; holding the first moves the amplitude
    // and the second the delay, as the checks below show.
    auto* amplitudeSpin = calibration->findChild<CNotifySpinButton*>("2443");
    ASSERT_NE(amplitudeSpin, nullptr);
    ASSERT_NE(calibration->findChild<CNotifySpinButton*>("2445"), nullptr);
    calibration->StepAmplitude(1);
    EXPECT_EQ(unit->GetResponseAmplitude(0), -5.0);
    EXPECT_TRUE(doc.modified) << "the calibration is kept in the document";
    // The dialog goes without OK or Cancel (its page closed): the values come back.
    delete calibration;
    EXPECT_EQ(unit->GetResponseAmplitude(0), -6.0);

    calibration = new CCalibrationDlg(pairResponse, pairView);
    calibration->StepDelay(1);
    // OK keeps delay 1, and that becomes the value that a later Cancel returns to.
    calibration->accept();
    delete calibration;
    EXPECT_EQ(unit->GetResponseDelay(0), 1.0) << "OK keeps the values";

    // An arrow held goes one dB (one sample) at a time for two seconds, then five, after five
    // seconds twenty; a step that would take the delay below 0 is refused.
    calibration = new CCalibrationDlg(pairResponse, pairView);
    // Presses an arrow under a fake clock at 9000 ms, then fires the repeat timer at 1000, 2500
    // and 5500 ms after the press by sending its own timer event to the QTimer, and lets go.
    const auto hold = [](CNotifySpinButton* spin, QPoint arrow) {
        FakeClock clock(9000);
        Mouse(spin, QEvent::MouseButtonPress, arrow, Qt::LeftButton);
        auto* repeat = spin->findChild<QTimer*>();
        ASSERT_NE(repeat, nullptr);
        for (const DWORD at : {1000u, 2500u, 5500u}) {
            clock.Set(9000 + at);
            QTimerEvent fire(repeat->timerId());
            QApplication::sendEvent(repeat, &fire);
        }
        Mouse(spin, QEvent::MouseButtonRelease, arrow, Qt::LeftButton);
    };
    hold(calibration->findChild<CNotifySpinButton*>("2443"), QPoint(6, 3));
    // The press steps 1, the repeat at 1000 ms steps 1, at 2500 ms 5 and at 5500 ms 20, so -6 + 27
    // = 21, written " 21.0".
    EXPECT_EQ(unit->GetResponseAmplitude(0), -6.0 + 1 + 1 + 5 + 20);
    EXPECT_EQ(calibration->GetAmplitudeButton()->text(), " 21.0");
    // The lower arrow takes the delay from 1 to 0 on the press; each repeat would go below 0 and
    // is refused, so the delay stays 0.
    hold(calibration->findChild<CNotifySpinButton*>("2445"), QPoint(6, 15));
    EXPECT_EQ(unit->GetResponseDelay(0), 0.0) << "one sample down, then the steps below 0 refused";
    // Cancel returns the values from this dialog's opening: amplitude -6 and the delay of 1 that
    // the earlier OK kept.
    calibration->reject();
    delete calibration;
    EXPECT_EQ(unit->GetResponseAmplitude(0), -6.0);
    EXPECT_EQ(unit->GetResponseDelay(0), 1.0);
}

// Measured files as users bring them, picked in the import dialog: the odd ones load on the
// right grid rows; the damaged ones are refused, naming the line, before anything changes.
TEST_F(ResponseViewTest, OddMeasuredFilesLoadRightAndDamagedOnesChangeNothing)
{
    using cd = std::complex<double>;
    ASSERT_NO_FATAL_FAILURE(OpenPairResponse());
    CResponseView* view = pairView;
    CResponseMan* response = pairResponse;
    CResponseEngine* measured = response->GetTrace(0)->GetEngine();
    // The fixtures are read from the source tree, whose path is fixed when the test is built.
    const std::string fixtures = Q5_SOURCE_DIR "/tests/blocks/response/measured/";
    // Opens the import dialog for row 0 and emits a fixture as the chosen file, as a pick in the
    // dialog would.
    auto pick = [&](const std::string& name) {
        QFileDialog* dialog = view->OpenImportDialog(0);
        emit dialog->fileSelected(QString::fromStdString(fixtures + name));
        dialog->close();
    };
    // The measured engine's stored complex value on the grid row that holds this frequency.
    auto base = [&](double hz) { return measured->GetBase(ResponseGrid::RowOf(hz)); };
    // Turns a level and a phase into a complex value. For example, -6 dB and -90 degrees give
    // magnitude 10^(-0.3), about 0.501, at angle -pi/2.
    auto polar = [](double dB, double degrees) { return std::polar(std::pow(10.0, dB / 20.0), degrees * M_PI / 180.0); };

    struct Loaded
    {
        const char* name;
        std::vector<std::pair<double, cd>> points;
    };
    // Each entry gives expected values at some frequencies. 100 Hz as 1 + 0i means 0 dB at 0
    // degrees, and an empty list checks only that the file loads without a message.
    const Loaded loaded[] = {
        {"whole-turns.csv", {{100.0, cd(1.0, 0.0)}, {200.0, polar(-6.0, -90.0)}, {400.0, polar(0.0, 45.0)},
                             {800.0, polar(3.0, 60.0)}}},
        // A field that holds no number reads as 0: a mark before the first number, "nan", "abc".
        {"byte-order-mark.csv", {{1000.0, cd(0.0, 0.0)}, {2000.0, polar(6.0, 10.0)}}},
        {"nan-phase.csv", {{1000.0, cd(1.0, 0.0)}}},
        {"start-not-a-number.tds", {{20000.0, cd(1.0, 0.0)}}},
        // Phases of any size turn as they are.
        {"spinning-phase.csv", {}},
    };
    for (const Loaded& c : loaded) {
        SCOPED_TRACE(c.name);
        pick(c.name);
        EXPECT_EQ(view->findChild<QMessageBox*>(), nullptr);
        EXPECT_EQ(unit->GetResponseFileName(0), fixtures + c.name);
        for (const auto& [hz, value] : c.points)
            EXPECT_NEAR(std::abs(base(hz) - value), 0.0, 1e-9) << hz << " Hz: " << base(hz) << " against " << value;
    }

    // What a refused file must leave: the measurement, its file and its calibration.
    std::vector<cd> before;
    // Every row is saved before the refused files, so that each refusal can be shown to change
    // none of them.
    for (int row = 0; row < CResponseEngine::kRows; ++row)
        before.push_back(measured->GetBase(row));
    const double amplitude = unit->GetResponseAmplitude(0);
    const std::string path = unit->GetResponseFileName(0);
    struct Refused
    {
        const char* name;
        const char* why;
        int line;
    };
    // Each damaged file names a reason and a line. The reason text must appear in the message
    // together with "(line N)".
    const Refused refused[] = {
        {"too-loud.csv", "not a number a measurement can have", 2},
        {"too-quiet.csv", "not a number a measurement can have", 1},
        {"overflowing-level.csv", "not a number a measurement can have", 1},
        {"too-loud.txt", "not a number a measurement can have", 3},
        {"too-loud.td1", "not a number a measurement can have", 21},
        {"count-beyond-data.td1", "ends before the frequencies and levels", 9},
        {"huge-value.tds", "not a number a measurement can have", 7},
        // Keys are read as "Key"=; written "Key= they set nothing.
        {"key-quote-inside.tds", "number of samples is missing", 8},
        // The first line is the five characters "TDS" in quotes and nothing else.
        {"byte-order-mark.tds", "not a TDS file", 1},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.name);
        pick(c.name);
        auto* box = view->findChild<QMessageBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().contains(c.why)) << box->text().toStdString();
        EXPECT_TRUE(box->text().contains(QStringLiteral("(line %1)").arg(c.line))) << box->text().toStdString();
        // The box is deleted so that the next findChild finds the next file's message, not this
        // one.
        delete box;
        EXPECT_EQ(unit->GetResponseFileName(0), path);
        EXPECT_EQ(unit->GetResponseAmplitude(0), amplitude);
        // After each refusal every row must hold its earlier value, and the combined trace must
        // stay finite on every row.
        for (int row = 0; row < CResponseEngine::kRows; ++row) {
            ASSERT_EQ(measured->GetBase(row), before[static_cast<std::size_t>(row)]) << "row " << row;
            ASSERT_TRUE(std::isfinite(std::abs(response->GetCombinedTrace()->GetEngine()->GetResponse(row))));
        }
    }

    // A text file whose column line does not begin the line is no Smaart export: its own message.
    pick("byte-order-mark.txt");
    auto* box = view->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "It is not the effective SMAART File.");
    EXPECT_EQ(box->windowTitle().toStdString(), QCoreApplication::applicationName().toStdString()) << "the program's own message";
    delete box;
    EXPECT_EQ(unit->GetResponseFileName(0), path);
    // Row 2000 Hz still holds its value from before the refused files.
    EXPECT_EQ(measured->GetBase(ResponseGrid::RowOf(2000.0)), before[static_cast<std::size_t>(ResponseGrid::RowOf(2000.0))]);
}

// The page reads the stored files again when it opens: a text file that is no Smaart export any
// more is told as its import tells it; a file that is gone is not.
TEST_F(ResponseViewTest, AStoredFileReadAgainThatIsNoSmaartExportIsToldAsTheImportTellsIt)
{
    int sizes[8] = {2}, one[8] = {1, 1}, none[8] = {};
    unit->ApplyXoverGroup(0, sizes, one, one, none, none);
    // The stored names are set before any page exists, so that opening the page is what reads
    // them. Row 0's file holds one line; row 1's file does not exist.
    unit->SetResponseFileName(0, Write("replaced.txt", "1000\t0\t0\n"));
    unit->SetResponseFileName(1, (folder / "gone.csv").string());
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        // The Japanese texts are held only for the Japanese pass; the optional is destroyed at the
        // end of each pass.
        std::optional<JapaneseTexts> texts;
        if (japanese)
            texts.emplace();
        // The pages are removed, so that opening the editor builds a new page that reads the files
        // again.
        frame->response.RemoveAllTabs();
        ASSERT_NE(unit->OpenElementEditor(0, ET_XOVER_FIRST, 0), nullptr);
        auto* view = Page<CResponseView>();
        ASSERT_NE(view, nullptr);
        const QList<QMessageBox*> boxes = view->findChildren<QMessageBox*>();
        // Only one box appears: the missing file on row 1 gives no message.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.front()->text(), japanese ? QStringLiteral("有効な SMAART ファイルではありません。")
                                                  : QStringLiteral("It is not the effective SMAART File."));
        EXPECT_EQ(boxes.front()->windowTitle().toStdString(), QCoreApplication::applicationName().toStdString());
        delete boxes.front();
        auto* response = dynamic_cast<CResponseMan*>(view->GetManager());
        ASSERT_NE(response, nullptr);
        // The unreadable file loads nothing, so no row is measured and Adjust stays disabled.
        EXPECT_FALSE(response->AnyMeasured());
        EXPECT_FALSE(view->GetAdjustButton()->isEnabled());
    }
}

TEST_F(ResponseViewTest, OutputResponseFollowsTheChosenSourceAndTheRouting)
{
    // The mic bus is taken off every output, so that only the routed inputs can be sources.
    for (int output = 0; output < 8; ++output)
        Route(L::kMicBusRow, output, false);
    // Inputs 1 and 2 feed output 0. The page takes the lower, index 1, and shows it as "Input 2".
    // Output 1 has no source, so its button reads "Off" and is disabled.
    Route(1, 0, true);
    Route(2, 0, true);
    ASSERT_NE(unit->OpenElementEditor(0, ET_OUTPUT_FILTER, 0), nullptr);
    CTotalRespView* view = Page<CTotalRespView>();
    ASSERT_NE(view, nullptr);
    auto* total = dynamic_cast<CTotalRespMan*>(view->GetManager());
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(view->GetSourceButton(0)->text(), "Input 2");
    EXPECT_FALSE(view->GetSourceButton(1)->isEnabled());
    EXPECT_EQ(view->GetSourceButton(1)->text(), "Off");

    QMenu* menu = view->OpenSourceMenu(0);
    // Input 1 is checked, the unrouted input 0 is disabled, and with the mic bus off every output
    // the menu has no mic bus entry.
    EXPECT_TRUE(ActionWithData(menu, CTotalRespView::ID_SOURCE_INPUT + 1)->isChecked());
    EXPECT_FALSE(ActionWithData(menu, CTotalRespView::ID_SOURCE_INPUT + 0)->isEnabled());
    EXPECT_TRUE(ActionWithData(menu, CTotalRespView::ID_SOURCE_INPUT + 2)->isEnabled());
    EXPECT_EQ(ActionWithData(menu, CTotalRespView::ID_SOURCE_MICBUS), nullptr);
    ActionWithData(menu, CTotalRespView::ID_SOURCE_INPUT + 2)->trigger();
    menu->close();
    EXPECT_EQ(total->GetSource(0), 2);
    EXPECT_EQ(view->GetSourceButton(0)->text(), "Input 3");
    ASSERT_NE(total->GetPath(0), nullptr);

    // "Off" hides the curve and keeps the source.
    view->OnSourceCommand(0, CTotalRespView::ID_SOURCE_OFF);
    EXPECT_EQ(view->GetSourceButton(0)->text(), "Off");
    EXPECT_EQ(total->GetSource(0), 2);
    view->OnSourceCommand(0, CTotalRespView::ID_SOURCE_INPUT + 2);
    EXPECT_EQ(view->GetSourceButton(0)->text(), "Input 3");

    // The crosspoint of the source goes: the path goes with it.
    Route(2, 0, false);
    doc.SendToViews(UM_PARAMETERSCHANGED, 0, 0);
    EXPECT_EQ(total->GetPath(0), nullptr);
    EXPECT_EQ(view->GetSourceButton(0)->text(), "Off");
    EXPECT_TRUE(view->GetSourceButton(0)->isEnabled());
}

TEST_F(ResponseViewTest, SourceMenuListsTwelveInputsAndItsButtonShowsPressedWhileItIsOpen)
{
    for (int output = 0; output < 8; ++output)
        Route(L::kMicBusRow, output, false);
    // Input 1 feeds outputs 0 and 1, so both source buttons have a menu to open.
    Route(1, 0, true);
    Route(1, 1, true);
    ASSERT_NE(unit->OpenElementEditor(0, ET_OUTPUT_FILTER, 0), nullptr);
    CTotalRespView* view = Page<CTotalRespView>();
    ASSERT_NE(view, nullptr);
    QMenu* menu = view->OpenSourceMenu(0);
    ASSERT_NE(menu, nullptr);
    // Off plus one item for each of twelve inputs.
    EXPECT_EQ(menu->actions().size(), 1 + 12);
    EXPECT_TRUE(view->GetSourceButton(0)->isDown());
    // While one source menu is open, neither the other source menu nor the type menu opens.
    EXPECT_EQ(view->OpenSourceMenu(1), nullptr) << "one menu at a time";
    EXPECT_EQ(view->OpenTypeMenu(), nullptr);
    menu->close();
    QApplication::processEvents();
    EXPECT_FALSE(view->GetSourceButton(0)->isDown());
    ASSERT_NE(menu = view->OpenSourceMenu(1), nullptr);
    menu->close();
    QApplication::processEvents();
}

// A unit with eight inputs keeps the routing words of the four it lacks, which feed the mic bus
// by default: the menu offers only the inputs the unit has, each way.
TEST_F(ResponseViewTest, TheSourceMenuOffersOnlyTheInputsTheUnitHas)
{
    // The managers are reset, then the counts are set to eight in and eight out, then the layout
    // is rebuilt on those counts.
    unit->ResetManagers(-1);
    unit->SetChannelCounts(8, 8);
    unit->InitParameterLayout();
    // Every input up to the layout's maximum is routed, including those the unit lacks, so that
    // the count of inputs the unit has is what limits the menu.
    for (int input = 0; input < L::kMaxInputs; ++input)
        Route(input, 0, true);
    ASSERT_NE(unit->OpenElementEditor(0, ET_OUTPUT_FILTER, 0), nullptr);
    CTotalRespView* view = Page<CTotalRespView>();
    ASSERT_NE(view, nullptr);
    QMenu* menu = view->OpenSourceMenu(0);
    ASSERT_NE(menu, nullptr);
    for (int n = 0; n < L::kMaxInputs; ++n) {
        SCOPED_TRACE(n + 1);
        for (const int first : {CTotalRespView::ID_SOURCE_INPUT, CTotalRespView::ID_SOURCE_MICBUS}) {
            QAction* item = ActionWithData(menu, first + n);
            ASSERT_NE(item, nullptr);
            // Both the input item and the mic bus item exist for every index, but only the first
            // eight are enabled.
            EXPECT_EQ(item->isEnabled(), n < 8) << item->text().toStdString();
        }
    }
    menu->close();
    QApplication::processEvents();
}

TEST_F(ResponseViewTest, OutputResponseOpensShowingEverySourcedOutputUnderItsName)
{
    for (int output = 0; output < 8; ++output)
        Route(L::kMicBusRow, output, false);
    Route(0, 0, true);
    // The output's stored name becomes its label. Output 1 keeps the default "Out 2" even though
    // it has no source.
    unit->SetNameString(L::SysOutputName(0), "Left");
    ASSERT_NE(unit->OpenElementEditor(0, ET_OUTPUT_FILTER, 0), nullptr);
    CTotalRespView* view = Page<CTotalRespView>();
    ASSERT_NE(view, nullptr);
    auto* total = dynamic_cast<CTotalRespMan*>(view->GetManager());
    EXPECT_EQ(view->GetLabel(0)->text(), "Left");
    EXPECT_EQ(view->GetLabel(1)->text(), "Out 2") << "an output without a source keeps its label";
    // Off on the source hides the output in the manager.
    view->OnSourceCommand(0, CTotalRespView::ID_SOURCE_OFF);
    EXPECT_FALSE(total->GetShowOutput(0));

    // Opened again, the page shows the output with a source.
    frame->response.RemoveAllTabs();
    ASSERT_NE(unit->OpenElementEditor(0, ET_OUTPUT_FILTER, 0), nullptr);
    view = Page<CTotalRespView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(total->GetShowOutput(0));
    EXPECT_EQ(view->GetSourceButton(0)->text(), "Input 1");
}

TEST_F(ResponseViewTest, AnOutputNameTooLongForItsPlaceIsCutWithThreeDots)
{
    // Twenty capital W characters are wider than any row or label at the fixture's page size.
    const QString name = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    for (int output = 0; output < 8; ++output)
        Route(L::kMicBusRow, output, false);
    Route(0, 0, true);
    unit->SetNameString(L::SysOutputName(0), name.toStdString());
    ASSERT_NO_FATAL_FAILURE(OpenPairResponse());
    ASSERT_NE(unit->OpenElementEditor(0, ET_OUTPUT_FILTER, 0), nullptr);
    CTotalRespView* total = Page<CTotalRespView>();
    ASSERT_NE(total, nullptr);
    // Both the pair's row title and the output label must be cut and end in three ASCII dots,
    // never in the single ellipsis character.
    for (const QString& shown : {pairView->GetRowBox(0)->title(), total->GetLabel(0)->text()}) {
        EXPECT_NE(shown, name) << "the name does not fit its place";
        EXPECT_TRUE(shown.startsWith(QStringLiteral("WW")) && shown.endsWith(QStringLiteral("...")))
            << shown.toStdString();
        EXPECT_FALSE(shown.contains(QChar(0x2026))) << shown.toStdString();
    }
}

// The labels share the page's width: a name cut for the page as it opened shows whole once the
// page grows wide enough, and is cut again when it narrows.
TEST_F(ResponseViewTest, AnOutputNameFollowsItsLabelsWidthAsThePageIsResized)
{
    const QString name = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    for (int output = 0; output < 8; ++output)
        Route(L::kMicBusRow, output, false);
    Route(0, 0, true);
    unit->SetNameString(L::SysOutputName(0), name.toStdString());
    ASSERT_NE(unit->OpenElementEditor(0, ET_OUTPUT_FILTER, 0), nullptr);
    CTotalRespView* total = Page<CTotalRespView>();
    ASSERT_NE(total, nullptr);
    QApplication::processEvents();
    QLabel* label = total->GetLabel(0);
    const int needed = label->fontMetrics().horizontalAdvance(name);
    // At the size it opens with, the label is narrower than the name, so the name must be cut.
    ASSERT_LT(label->width(), needed);
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("..."))) << label->text().toStdString();
    const QSize opened = frame->response.tabs.size();

    // The page gains eight times the shortfall plus 100 pixels, enough even if the gain is shared
    // among eight labels.
    frame->response.tabs.resize(opened.width() + 8 * (needed - label->width()) + 100, opened.height());
    QApplication::processEvents();
    ASSERT_GE(label->width(), needed);
    EXPECT_EQ(label->text().toStdString(), name.toStdString());

    // Back at the size it opened with, the label must cut the name again.
    frame->response.tabs.resize(opened);
    QApplication::processEvents();
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("..."))) << label->text().toStdString();
}

TEST_F(ResponseViewTest, AJapaneseOutputNameReadsAsTypedInTheRowsTheImportMenuAndTheLabels)
{
    // Names are kept as the unit holds them, in Shift-JIS.
    const QString name = QStringLiteral("左スピーカー");
    for (int output = 0; output < 8; ++output)
        Route(L::kMicBusRow, output, false);
    Route(0, 0, true);
    // The name is stored as Shift-JIS bytes, as the unit holds it; the page must turn it back into
    // the typed text.
    unit->SetNameString(L::SysOutputName(0), CShiftJisText::FromUnicode(name));
    ASSERT_NO_FATAL_FAILURE(OpenPairResponse());
    EXPECT_EQ(pairView->GetRowBox(0)->title(), name);
    QMenu* menu = pairView->OpenImportMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(ActionWithData(menu, CResponseView::ID_IMPORT_FIRST), nullptr);
    // Row 0's import item bears the output's name.
    EXPECT_EQ(ActionWithData(menu, CResponseView::ID_IMPORT_FIRST)->text(), name);
    menu->close();
    QApplication::processEvents();
    ASSERT_NE(unit->OpenElementEditor(0, ET_OUTPUT_FILTER, 0), nullptr);
    CTotalRespView* total = Page<CTotalRespView>();
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->GetLabel(0)->text(), name);
}

TEST_F(ResponseViewTest, TheOutputPathIsTheProductOfItsBlocksOnEveryRow)
{
    for (int output = 0; output < 8; ++output)
        Route(L::kMicBusRow, output, false);
    // Only input 0 feeds output 0, so the matrix's first point is the only crosspoint on the path.
    Route(0, 0, true);
    // The trim and the input fader get negative values in the record's high 16 bits, stored as
    // 16-bit two's complement.
    Store().MemoryRecord(0, L::Trim(0)).value = static_cast<DWORD>(static_cast<std::uint16_t>(-60)) << 16;
    Store().MemoryRecord(0, L::InFaderLevel(0)).value = static_cast<DWORD>(static_cast<std::uint16_t>(-100)) << 16;
    // The band's frequency is stored as the bit pattern of a float; the next two words are set
    // from packed fields.
    Store().MemoryRecord(0, L::FilterBand(0, 0)).value = std::bit_cast<DWORD>(1000.0f);
    Store().MemoryRecord(0, L::FilterBand(0, 0) + 1).value = (60u << 16) | 80u;
    Store().MemoryRecord(0, L::FilterBand(0, 0) + 2).value = (1u << 24) | (1u << 16);
    ASSERT_NE(unit->OpenElementEditor(0, ET_OUTPUT_FILTER, 0), nullptr);
    auto* total = dynamic_cast<CTotalRespMan*>(unit->GetTotalRespManList().front());
    ASSERT_NE(total, nullptr);
    CTotalRespCurveGroup* path = total->GetPath(0);
    ASSERT_NE(path, nullptr);

    CResponseEngine expected;
    // Multiplies the coefficients of every point of a curve into the expected response; a
    // non-negative only keeps just that point.
    auto multiply = [&](CCurveSet* curve, int only) {
        ASSERT_NE(curve, nullptr);
        for (int i = 0; i < curve->GetPointCount(); ++i) {
            if (only >= 0 && i != only)
                continue;
            const CGraphPoint* point = curve->GetPoint(i);
            for (int k = 0; k < point->GetCoefficients().GetSize(); ++k)
                expected.MultiplyIn(*point->GetCoefficients().GetAt(k));
        }
    };
    // The blocks are multiplied in the order of the signal path. The matrix adds only point 0, the
    // crosspoint of input 0 to output 0.
    multiply(factory.GetCurveSet(unit->GetTrimManList(-1).front(), 0), -1);
    multiply(factory.GetCurveSet(unit->GetInputFaderManList(-1).front(), 0), -1);
    multiply(factory.GetCurveSet(unit->GetInputCompManList().front(), 0), -1);
    multiply(factory.GetCurveSet(unit->GetInputEqManList(0, -1).front(), -1), -1);
    multiply(factory.GetCurveSet(unit->GetMatrixManList().front(), 0), 0);
    multiply(factory.GetCurveSet(unit->GetOutputFilterManList(0, -1).front(), -1), -1);
    multiply(factory.GetCurveSet(unit->GetOutputFaderManList(-1).front(), 0), -1);
    multiply(factory.GetCurveSet(unit->GetOutputCompManList().front(), 0), -1);
    // Each row must match within 1e-9 scaled by 1 plus the size of the expected value, so large
    // responses get a matching tolerance.
    for (int row = 0; row < CResponseEngine::kRows; ++row)
        ASSERT_NEAR(std::abs(path->GetEngine()->GetResponse(row) - expected.GetResponse(row)), 0.0,
                    1e-9 * (1.0 + std::abs(expected.GetResponse(row))))
            << "row " << row;
    // Trim and fader take 16 dB off; the band adds 6 dB at 1 kHz.
    EXPECT_NEAR(path->GetEngine()->GetMagnitudeAt(1000.0) - path->GetEngine()->GetMagnitudeAt(20.0), 6.0, 0.5);
    // The band's 6 dB lift at 1 kHz over 20 Hz must come within 0.5 dB, and the level at 20 Hz
    // must stay below -10 dB.
    EXPECT_LT(path->GetEngine()->GetMagnitudeAt(20.0), -10.0);
}

TEST_F(ResponseViewTest, AnOutputNameIsCutToTheRoomItsRowHasOnceThePageIsLaidOut)
{
    const QString name = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    unit->SetNameString(L::SysOutputName(0), name.toStdString());
    ASSERT_NO_FATAL_FAILURE(OpenPairResponse());
    QGroupBox* box = pairView->GetRowBox(0);
    const QFontMetrics metrics(box->font());
    const int needs = metrics.horizontalAdvance(name);
    frame->response.tabs.setCurrentWidget(pairView);

    // A wide page has room for the whole name.
    frame->response.tabs.resize(1200, 700);
    QApplication::processEvents();
    // At 1200 wide, the row's width less 16 pixels holds the whole name, and the title shows it
    // uncut.
    ASSERT_LE(needs, box->width() - 16) << "the row has room for the name";
    EXPECT_EQ(box->title().toStdString(), name.toStdString());

    // A narrow one cuts it to what is left.
    frame->response.tabs.resize(420, 700);
    QApplication::processEvents();
    const int room = box->width() - 16;
    ASSERT_GT(needs, room) << "the row has no room for the whole name";
    // At 420 wide, the title must equal what FitTextToWidth gives for the row's width less 16
    // pixels, ending in three dots.
    EXPECT_EQ(box->title().toStdString(), FitTextToWidth(metrics, room, name).toStdString());
    EXPECT_TRUE(box->title().endsWith(QStringLiteral("..."))) << box->title().toStdString();
}
