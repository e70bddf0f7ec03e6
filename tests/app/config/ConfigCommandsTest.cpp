/*
 * Drives the application's unit and crossover configuration commands end to end through a live
 * CMiraApp, its main frame and its document, checking menu enablement, the CConfigSheet wizard
 * pages, the template save dialogs and browsers, and where the keyboard focus ends up afterwards.
 * Each test gets a fresh application from the fixture's SetUp, and TearDown destroys it before the
 * CleanProfileTest base tears down. Modal windows are answered by callbacks queued with a
 * zero-delay QTimer before the command that opens them, so the callback runs inside the modal
 * event loop and closes the window, letting the command return. Command state is read either from
 * the menu actions or from CCmdUI objects passed to GetCommandState.
 */
#include "AppFixture.h"
#include "CCmdUI.h"
#include "CBlockManagerFactory.h"
#include "CConfigSheet.h"
#include "CDelayMan.h"
#include "DelayUnits.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "TemplateHeader.h"
#include "CDev0853.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMiraApp.h"
#include "CTmpl1Dlg.h"
#include "CTmpl2Dlg.h"
#include "TemplateCommands.h"
#include "CDriveTree.h"
#include "CUnitPage.h"
#include "CUnitTmplBrowseDlg.h"
#include "CTmplFileListCtrl.h"
#include "CommandIds.h"
#include "ConfigTestSupport.h"
#include "JapaneseTexts.h"
#include "OneLanguage.h"
#include "security/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Fixture owning one CMiraApp per test; frame and doc are non-owning pointers into that app and
// are only meaningful between SetUp and TearDown.
class ConfigCommandsTest : public CleanProfileTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs before the app exists, so whatever profile state it prepares is in
        // place when InitInstance reads it.
        CleanProfileTest::SetUp();
        app = std::make_unique<CMiraApp>();
        app->SetSplashEnabled(false);
        // Messages routed to the sink are discarded, so none of them needs an answer during a run.
        app->SetMessageSink([](const QString&) {});
        // A fatal failure here ends SetUp early, leaving frame and doc null, and gtest then skips
        // the test body.
        ASSERT_TRUE(app->InitInstance({}));
        frame = app->MainFrame();
        doc = app->Document();
    }

    void TearDown() override
    {
        // ExitInstance runs while the app object still exists; only then is it destroyed, and only
        // after that does the base TearDown run.
        app->ExitInstance();
        app.reset();
        CleanProfileTest::TearDown();
    }

    // Reads the enabled flag of the main menu's action for id as the frame last left it; tests
    // that change the document call OnIdleUpdateCmdUI first where they need a fresh state.
    bool Enabled(int id) const { return frame->Menu().Action(id)->isEnabled(); }
    // Null when the document has no unit or its unit is not a CDev0853, which the callers'
    // ASSERT_NE checks rely on.
    CDev0853* Unit() const { return dynamic_cast<CDev0853*>(doc->GetUnit()); }

    // Runs the command with the modal window it opens answered by the script.
    template <typename Window>
    void RunWith(int id, std::function<void(Window&)> script)
    {
        // Stays false if no modal widget of type Window is active when the timer fires, so the
        // EXPECT below reports a command that opened nothing or something else.
        bool ran = false;
        // A zero-delay timer fires only once an event loop runs, here the modal loop entered
        // inside OnCommand; queuing it first is what lets the script reach the window.
        QTimer::singleShot(0, [&] {
            if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
                ran = true;
                script(*window);
            }
        });
        // Blocks until the script closes the modal window, so every script must finish or reject
        // it.
        frame->OnCommand(id);
        EXPECT_TRUE(ran);
    }

    // Declared before app, so it is constructed first and, as members are destroyed in reverse
    // order, outlives the app.
    CBlockManagerFactory blockManagers; // as the program installs it at start
    std::unique_ptr<CMiraApp> app;
    CMainFrame* frame = nullptr;
    CMiraDoc* doc = nullptr;
};

// Creates a unit through the sheet's unit page, then combination page, then finish, and reopens it
// with Change Configuration to see the sheet prefilled from the unit.
TEST_F(ConfigCommandsTest, UnitMenuCreatesAndReconfiguresTheUnitThroughTheSheet)
{
    // Before any unit exists only Create is offered; the change and save items wait for a unit.
    EXPECT_TRUE(Enabled(ID_UNIT_CREATE));
    EXPECT_FALSE(Enabled(ID_UNIT_CHANGE_CONFIGURATION));
    EXPECT_FALSE(Enabled(ID_UNIT_SAVE_TEMPLATE));
    RunWith<CConfigSheet>(ID_UNIT_CREATE, [](CConfigSheet& sheet) {
        sheet.UnitPage()->NameEdit()->setText(QStringLiteral("FOH"));
        // After Finish, slot 2 holds module code 3, as checked below.
        ChooseModule(*sheet.UnitPage(), 2, 3);
        sheet.Next();
        // Choosing radio 2 for output 0 makes output 0 the head of a group of two, read back below
        // as GetXoverGroupSize(0) == 2.
        sheet.CombPage()->Radio(0, 2)->click();
        sheet.Next();
        sheet.Finish();
    });
    ASSERT_NE(Unit(), nullptr);
    EXPECT_EQ(Unit()->GetSlotModule(2), 3);
    EXPECT_EQ(Unit()->GetXoverGroupSize(0), 2);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(Enabled(ID_UNIT_CREATE)) << "the document's one unit exists";
    EXPECT_TRUE(Enabled(ID_UNIT_CHANGE_CONFIGURATION));
    EXPECT_TRUE(Enabled(ID_UNIT_SAVE_TEMPLATE));

    RunWith<CConfigSheet>(ID_UNIT_CHANGE_CONFIGURATION, [](CConfigSheet& sheet) {
        EXPECT_EQ(sheet.UnitPage()->NameEdit()->text(), QStringLiteral("FOH"));
        // The slot set to code 3 in the first pass shows that model's name in its list.
        EXPECT_EQ(sheet.UnitPage()->ModuleList(2)->currentText(), QStringLiteral("Q-238T"));
        // Changing slot 2 to code 1 leaves the combination alone: the group size stays 2
        // afterwards.
        ChooseModule(*sheet.UnitPage(), 2, 1);
        sheet.Next();
        EXPECT_TRUE(sheet.CombPage()->Radio(0, 2)->isChecked());
        sheet.Next();
        sheet.Finish();
    });
    EXPECT_EQ(Unit()->GetSlotModule(2), 1);
    EXPECT_EQ(Unit()->GetXoverGroupSize(0), 2);
}

// What the flow view's context menus route to the main window.
TEST_F(ConfigCommandsTest, CrossoverCommandsOfTheContextMenusRunTheSheet)
{
    // A CCmdUI probed without any menu; with no unit the slope command is disabled.
    CCmdUI none(ID_XOVER_SLOPE);
    frame->GetCommandState(none);
    EXPECT_FALSE(none.IsEnabled());
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    // Outputs 1-2 and 3-4 form pairs; index 1 carries the hpf12 flag and index 0 the lpf12 flag,
    // and every element past an initialiser list is zero.
    const int sizes[8] = {2, 2}, hpf12[8] = {0, 1}, lpf12[8] = {1}, zero[8] = {};
    // Eight empty strings: no output gets a template.
    const std::string noTemplates[8];
    Unit()->ApplyXoverCombination(sizes, hpf12, lpf12, zero, zero, noTemplates);
    CCmdUI slope(ID_XOVER_SLOPE);
    frame->GetCommandState(slope);
    EXPECT_TRUE(slope.IsEnabled());

    // The slope command opens straight on the filter page, with Back disabled since no earlier
    // page belongs to this run.
    RunWith<CConfigSheet>(ID_XOVER_SLOPE, [](CConfigSheet& sheet) {
        EXPECT_EQ(sheet.ActivePage(), static_cast<CWizardPage*>(sheet.FilterPage()));
        EXPECT_FALSE(sheet.BackButton()->isEnabled());
        // Ticking Hpf24 for index 1: after Finish h24[1] is 1 and h12[1] has dropped to 0, while
        // index 0's lpf12 flag stays set.
        sheet.FilterPage()->SlopeBox(1, CFilterPage::kHpf24)->click();
        sheet.Finish();
    });
    int h12[8], l12[8], h24[8], l24[8];
    Unit()->GetXoverFlagArrays(h12, l12, h24, l24);
    EXPECT_EQ(h24[1], 1);
    EXPECT_EQ(h12[1], 0);
    EXPECT_EQ(l12[0], 1);

    // The combination command starts the sheet on the combination page instead.
    RunWith<CConfigSheet>(ID_XOVER_COMBINATION, [](CConfigSheet& sheet) {
        EXPECT_EQ(sheet.ActivePage(), static_cast<CWizardPage*>(sheet.CombPage()));
        sheet.CombPage()->Radio(0, 0)->click();
        sheet.Finish(); // every output None: the combination page ends the sheet
    });
    // Radio 0 for output 0 ungroups it, so IsXoverCombined(0) turns false.
    EXPECT_FALSE(Unit()->IsXoverCombined(0));
}

// The slope page offers a template to a Single output and to the first output of each group;
// the members follow their first output, and a button opens the browser once its box is ticked.
TEST_F(ConfigCommandsTest, SlopePageOffersTemplatesToSinglesAndToTheFirstOutputOfAGroup)
{
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    RunWith<CConfigSheet>(ID_XOVER_COMBINATION, [](CConfigSheet& sheet) {
        CCombPage& comb = *sheet.CombPage();
        comb.Radio(0, 1)->click(); // output 1 Single
        comb.Radio(1, 3)->click(); // outputs 2-4 a 3-way group
        comb.Radio(4, 4)->click(); // outputs 5-8 a 4-way group
        sheet.Next();
        CFilterPage& page = *sheet.FilterPage();
        // Offered at index 0 (the Single), 1 (head of outputs 2-4) and 4 (head of outputs 5-8); no
        // template button is enabled before its box is ticked.
        const bool offered[8] = {true, true, false, false, true, false, false, false};
        for (int o = 0; o < 8; ++o) {
            EXPECT_EQ(page.TemplateBox(o)->isEnabled(), offered[o]) << "output " << o + 1;
            EXPECT_FALSE(page.TemplateButton(o)->isEnabled()) << "output " << o + 1;
        }
        // Ticking the box of output 5 enables its browse button.
        page.TemplateBox(4)->click();
        EXPECT_TRUE(page.TemplateButton(4)->isEnabled());
        // Outputs 6-8 follow their head: ticked, greyed, and with their Lpf12 slope box greyed as
        // well.
        for (int o = 5; o < 8; ++o) {
            EXPECT_TRUE(page.TemplateBox(o)->isChecked()) << "output " << o + 1;
            EXPECT_FALSE(page.TemplateBox(o)->isEnabled()) << "output " << o + 1;
            EXPECT_FALSE(page.SlopeBox(o, CFilterPage::kLpf12)->isEnabled()) << "output " << o + 1;
        }
        // Rejecting the sheet leaves the unit as it was.
        sheet.reject();
    });
}

// The Unit menu's own items follow the rules of the context menus that offer them too.
// Create New Unit is greyed while the unit exists (the document has room for one); Analog or Digital needs
// the right to change the unit configuration only; Set Names asks the unit's naming right.
TEST_F(ConfigCommandsTest, UnitMenuCommandsFollowTheirRules)
{
    // One row per document state: name labels the trace, arrange builds the state on a new
    // document, and the five flags are the expected enablement of the five commands checked below.
    struct Case
    {
        const char* name;
        std::function<void(CMiraDoc&)> arrange;
        bool create, combination, slope, analogDigital, names;
    };
    // Creates the unit and pairs outputs 1-2 and 3-4 with no slope flags; an ASSERT inside this
    // lambda returns only from the lambda.
    const auto combine = [](CMiraDoc& doc) {
        const int sizes[8] = {2, 2}, none[8] = {};
        const std::string noTemplates[8];
        ASSERT_NE(doc.CreateUnit(1, TRUE), nullptr);
        static_cast<CDev0853*>(doc.GetUnit())->ApplyXoverCombination(sizes, none, none, none, none, noTemplates);
    };
    const Case cases[] = {
        {"no unit", [](CMiraDoc&) {}, true, false, false, false, false},
        {"no output combined", [](CMiraDoc& doc) { doc.CreateUnit(1, TRUE); }, false, true, true, true, true},
        {"outputs combined", combine, false, true, true, true, true},
        {"stored memory shown",
         [&](CMiraDoc& doc) {
             combine(doc);
             // With stored memory 3 shown, the expectations grey combination and slope but keep
             // Analog or Digital and Set Names.
             doc.ShowMemory(3);
         },
         false, false, false, true, true},
        {"operator, crossover Low",
         [&](CMiraDoc& doc) {
             combine(doc);
             // The bit passed to SetProtectionWord, at user level 0, picks which command greys:
             // per the case names, 1 << 2 greys combination and slope, 1 greys Analog or Digital,
             // and 1 << 6 greys Set Names.
             doc.SetProtectionWord(-1, 1 << 2);
             doc.SetUserLevel(0);
         },
         false, false, false, true, true},
        {"operator, unit configuration Low",
         [&](CMiraDoc& doc) {
             combine(doc);
             doc.SetProtectionWord(-1, 1);
             doc.SetUserLevel(0);
         },
         false, true, true, false, true},
        {"operator, naming Low",
         [&](CMiraDoc& doc) {
             combine(doc);
             doc.SetProtectionWord(-1, 1 << 6);
             doc.SetUserLevel(0);
         },
         false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks the document unmodified so File New, which follows, starts each case from an empty
        // document.
        doc->SetModifiedFlag(FALSE);
        frame->OnCommand(ID_FILE_NEW);
        c.arrange(*doc);
        // Recomputes every menu item's state after the arrangement before the menu is read.
        frame->OnIdleUpdateCmdUI();
        EXPECT_EQ(Enabled(ID_UNIT_CREATE), c.create);
        EXPECT_EQ(Enabled(ID_XOVER_COMBINATION), c.combination);
        EXPECT_EQ(Enabled(ID_XOVER_SLOPE), c.slope);
        EXPECT_EQ(Enabled(ID_UNIT_ANALOG_DIGITAL), c.analogDigital);
        EXPECT_EQ(Enabled(ID_UNIT_NAMES), c.names);
    }
    // With a unit, Create New Unit creates nothing and asks nothing.
    CDeviceMan* unit = doc->GetUnit();
    ASSERT_NE(unit, nullptr);
    // The document keeps the last case's unit, so this shows the command leaving it in place and
    // opening no dialog.
    frame->OnCommand(ID_UNIT_CREATE);
    EXPECT_EQ(doc->GetUnit(), unit);
}

// Unit > Change X-over > Slope... goes with the combination right, combined outputs or not;
// the unit's context menu greys it while no output is combined.
TEST_F(ConfigCommandsTest, SlopeOfTheUnitMenuOpensWithoutACombinationTheContextMenuGreysIt)
{
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    frame->OnIdleUpdateCmdUI();
    // The menu's slope item is offered with no output combined.
    ASSERT_TRUE(Enabled(ID_XOVER_SLOPE));
    // Pane 0 of the splitter is the flow view, and its element 0 the unit's block.
    auto* flow = qobject_cast<CFlowView*>(frame->SubFrame()->GetSplitter()->GetPane(0));
    auto* element = flow ? dynamic_cast<CFlow0853*>(flow->GetElement(0)) : nullptr;
    ASSERT_NE(element, nullptr);
    // Builds the unit block's context menu for 136 and returns 1 or 0 for an enabled or greyed
    // slope action, or -1 if none carries ID_XOVER_SLOPE; the unique_ptr deletes the menu on
    // return.
    auto contextSlope = [element] {
        std::unique_ptr<QMenu> menu(element->BuildMenu(136));
        for (QAction* action : menu->findChildren<QAction*>())
            if (action->data().toInt() == ID_XOVER_SLOPE)
                return action->isEnabled() ? 1 : 0;
        return -1;
    };
    EXPECT_EQ(contextSlope(), 0) << "greyed in the unit's context menu";

    bool ran = false;
    QTimer::singleShot(0, [&] {
        if (auto* sheet = qobject_cast<CConfigSheet*>(QApplication::activeModalWidget())) {
            ran = true;
            EXPECT_EQ(sheet->ActivePage(), static_cast<CWizardPage*>(sheet->FilterPage()));
            sheet->reject();
        }
    });
    // Triggering the action itself, not OnCommand, shows the menu item is routed to the sheet.
    frame->Menu().Action(ID_XOVER_SLOPE)->trigger();
    EXPECT_TRUE(ran) << "the slope page opens";
    // An uncombined output reports group size -1, unchanged because the sheet was rejected.
    EXPECT_EQ(Unit()->GetXoverGroupSize(0), -1) << "a cancelled sheet changes nothing";

    const int sizes[8] = {2, 2}, none[8] = {};
    const std::string noTemplates[8];
    Unit()->ApplyXoverCombination(sizes, none, none, none, none, noTemplates);
    EXPECT_EQ(contextSlope(), 1) << "offered once outputs are combined";
}

TEST_F(ConfigCommandsTest, UnitMenuItemsOpenTheSheetOnTheirPages)
{
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    const int sizes[8] = {2, 2}, none[8] = {};
    const std::string noTemplates[8];
    Unit()->ApplyXoverCombination(sizes, none, none, none, none, noTemplates);
    frame->OnIdleUpdateCmdUI();
    // Maps each command to the accessor of the page it should open on.
    struct Case
    {
        int id;
        std::function<CWizardPage*(CConfigSheet&)> page;
    };
    const Case cases[] = {
        {ID_XOVER_COMBINATION, [](CConfigSheet& sheet) -> CWizardPage* { return sheet.CombPage(); }},
        {ID_XOVER_SLOPE, [](CConfigSheet& sheet) -> CWizardPage* { return sheet.FilterPage(); }},
        {ID_UNIT_ANALOG_DIGITAL, [](CConfigSheet& sheet) -> CWizardPage* { return sheet.UnitPage(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Enabled(c.id));
        bool onItsPage = false;
        // Captures c by reference; this holds because trigger blocks until the sheet closes within
        // the same iteration.
        QTimer::singleShot(0, [&] {
            if (auto* sheet = qobject_cast<CConfigSheet*>(QApplication::activeModalWidget())) {
                onItsPage = sheet->ActivePage() == c.page(*sheet);
                sheet->reject();
            }
        });
        frame->Menu().Action(c.id)->trigger();
        EXPECT_TRUE(onItsPage);
    }
}

// A slope change rebuilds the output delays' managers; the delays of a link group still keep
// within the range the whole group can move.
TEST_F(ConfigCommandsTest, SlopeCommandKeepsTheLinkGroupRanges)
{
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    const int sizes[8] = {2, 2}, none[8] = {};
    const std::string noTemplates[8];
    Unit()->ApplyXoverCombination(sizes, none, none, none, none, noTemplates);
    // Fetched afresh on each call because the slope change rebuilds the delay managers, so a
    // pointer held across the sheet could refer to a replaced manager.
    auto delays = [this] { return dynamic_cast<CDelayMan*>(Unit()->GetManagerList(-1, ET_DELAY).front()); };
    delays()->SetDelay(2, 100);
    delays()->SetDelay(4, 500);
    // Elements 2 and 4 join link group 7 with delays 100 and 500.
    delays()->SetElementGroup(2, ET_DELAY, 7, TRUE);
    delays()->SetElementGroup(4, ET_DELAY, 7, TRUE);
    // The group moves as one: element 4 cannot go below 500 - 100 = 400 without element 2 dropping
    // under 0, and element 2 cannot rise above kMaxSamples - 400 without element 4 passing the
    // maximum.
    ASSERT_EQ(delays()->GetMinDelay(4), 400);
    ASSERT_EQ(delays()->GetMaxDelay(2), DelayUnits::kMaxSamples - 400);

    frame->OnIdleUpdateCmdUI();
    RunWith<CConfigSheet>(ID_XOVER_SLOPE, [](CConfigSheet& sheet) {
        sheet.FilterPage()->SlopeBox(1, CFilterPage::kHpf24)->click();
        sheet.Finish();
    });
    // The same 400 and kMaxSamples - 400 hold after the managers were rebuilt.
    EXPECT_EQ(delays()->GetMinDelay(4), 400);
    EXPECT_EQ(delays()->GetMaxDelay(2), DelayUnits::kMaxSamples - 400);
}

// "Release Combination" (routed; no menu carries it) finds the link groups' ranges again. It is
// offered for the block selected in the flow view, and not without one.
TEST_F(ConfigCommandsTest, ReleaseCombinationFindsTheGroupRangesAgain)
{
    // Probes the release command's state without any menu, since no menu carries it.
    auto offered = [this] {
        CCmdUI state(ID_XOVER_RELEASE);
        frame->GetCommandState(state);
        return state.IsEnabled() != FALSE;
    };
    EXPECT_FALSE(offered()) << "no unit, no selected block";
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(offered());
    auto delays = [this] { return dynamic_cast<CDelayMan*>(Unit()->GetManagerList(-1, ET_DELAY).front()); };
    delays()->SetDelay(2, 100);
    delays()->SetDelay(4, 500);
    delays()->SetElementGroup(2, ET_DELAY, 7, TRUE);
    delays()->SetElementGroup(4, ET_DELAY, 7, TRUE);
    ASSERT_EQ(delays()->GetMinDelay(4), 400);
    // Collapsing group 7's range to 0..0 changes element 4's minimum, which the release must then
    // compute again.
    Unit()->SetGroupRange(7, 0, 0);
    ASSERT_NE(delays()->GetMinDelay(4), 400);
    // Recomputes from the members' delays: back to 400 and kMaxSamples - 400.
    frame->OnCommand(ID_XOVER_RELEASE);
    EXPECT_EQ(delays()->GetMinDelay(4), 400);
    EXPECT_EQ(delays()->GetMaxDelay(2), DelayUnits::kMaxSamples - 400);
}

TEST_F(ConfigCommandsTest, SavedUnitTemplateIsTheUnitByteForByteAndIsFoundInItsFolder)
{
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    // A path in the fixture's m_dir without an extension, so the save dialog has to add its own.
    const QString path = TempPath(QStringLiteral("stage"));
    RunWith<CTmpl1Dlg>(ID_UNIT_SAVE_TEMPLATE, [&](CTmpl1Dlg& dialog) {
        dialog.KeywordEdit()->setText(QStringLiteral("Stage left"));
        dialog.CommentEdit()->setPlainText(QStringLiteral("two lines\nof comment"));
        dialog.FileDialog()->selectFile(path);
        // Invoking the file dialog's accept slot saves without showing a native dialog.
        QMetaObject::invokeMethod(dialog.FileDialog(), "accept");
    });
    const QString saved = path + QStringLiteral(".q5c");
    ASSERT_TRUE(QFile::exists(saved)) << "the dialog's extension is added";
    const QString direct = TempPath(QStringLiteral("direct.q5c"));
    // Writes the same unit directly with the same keyword and comment; equal bytes show the dialog
    // adds nothing of its own.
    ASSERT_TRUE(Unit()->WriteUnitTemplate(direct.toStdString(), "Stage left", "two lines\nof comment"));
    QFile a(saved), b(direct);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    // Saving moved the unit template folder to the folder of the saved file.
    EXPECT_EQ(QDir(app->GetTemplateDir()), QDir(m_dir.path()));

    // The unit browser lists it with its keyword and comment.
    app->SetXoverTemplateDir(m_dir.path());
    CUnitTmplBrowseDlg browser(app.get());
    // The browser lists the folder set as crossover template folder; it holds the two files
    // written above, stage.q5c and direct.q5c.
    ASSERT_EQ(browser.FileList()->Count(), 2);
    // Column 2 of a row holds the template's keyword.
    EXPECT_EQ(browser.FileList()->Text(1, 2), QStringLiteral("Stage left"));
    browser.FileList()->SelectRow(1);
    EXPECT_EQ(browser.CommentBox()->toPlainText(), QStringLiteral("two lines\nof comment"));
}

TEST_F(ConfigCommandsTest, CrossoverTemplateFolderIsItsOwn)
{
    CDev0853* unit = doc->CreateUnit(1, TRUE);
    ASSERT_NE(unit, nullptr);
    const int sizes[8] = {2, 2}, hpf12[8] = {0, 1}, lpf12[8] = {1}, none[8] = {};
    const std::string noTemplates[8];
    unit->ApplyXoverCombination(sizes, hpf12, lpf12, none, none, noTemplates);
    // Kept to show a crossover save leaves the unit template folder alone.
    const QString unitFolder = app->GetTemplateDir();
    QDir(m_dir.path()).mkdir(QStringLiteral("xover"));
    // A crossover template goes into a subfolder of its own.
    const QString path = TempPath(QStringLiteral("xover/pair.q5x"));
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CTmpl2Dlg*>(QApplication::activeModalWidget())) {
            dialog->FileDialog()->selectFile(path);
            QMetaObject::invokeMethod(dialog->FileDialog(), "accept");
        }
    });
    ASSERT_TRUE(SaveXoverTemplate(frame, *unit, 21, app.get()));
    EXPECT_TRUE(QFile::exists(path));
    // The crossover folder becomes the xover subfolder, while the unit folder stays as it was.
    EXPECT_EQ(QDir(app->GetXoverTemplateDir()), QDir(TempPath(QStringLiteral("xover"))));
    EXPECT_EQ(app->GetTemplateDir(), unitFolder);
}

TEST_F(ConfigCommandsTest, NewUnitFromATemplateChosenInTheBrowser)
{
    CDev0853* source = doc->CreateUnit(1, TRUE);
    ASSERT_NE(source, nullptr);
    // Nine codes: slots 1-8 and a ninth read back through GetSlot9Module.
    const int codes[9] = {1, 3, 7, 7, 4, 7, 12, 7, 6};
    source->SetSlotModules(codes);
    ASSERT_TRUE(source->WriteUnitTemplate(TempPath(QStringLiteral("rack.q5c")).toStdString(), "rack", ""));
    // Removing the unit makes Create available again.
    doc->DeleteUnit();
    app->SetXoverTemplateDir(m_dir.path());

    RunWith<CConfigSheet>(ID_UNIT_CREATE, [](CConfigSheet& sheet) {
        CUnitPage& page = *sheet.UnitPage();
        page.TemplateRadio()->click();
        // Queued before the button click, this fires inside the browser's modal loop, which itself
        // runs within the sheet's loop.
        QTimer::singleShot(0, [] {
            if (auto* browser = qobject_cast<CUnitTmplBrowseDlg*>(QApplication::activeModalWidget())) {
                browser->FileList()->SelectRow(0);
                browser->accept();
            }
        });
        page.TemplateButton()->click();
        // The chosen file's name replaces the button's text.
        EXPECT_EQ(page.TemplateButton()->text(), QStringLiteral("rack.q5c"));
        // With a template chosen the sheet offers only Finish, skipping the remaining pages.
        EXPECT_EQ(sheet.WizardButtons(), CConfigSheet::kFinish);
        sheet.Finish();
    });
    ASSERT_NE(Unit(), nullptr);
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(Unit()->GetSlotModule(s), codes[s]) << s;
    EXPECT_EQ(Unit()->GetSlot9Module(), 6);
}

// A browser opens in its folder of the directory settings, with that folder in sight among the
// folders around it: here the folders before it in the parent folder.
void ExpectBrowserInFolder(CTmplBrowseDlg& browser, const QString& folder, const QString& parent, int siblings)
{
    EXPECT_EQ(QDir(browser.Folder()), QDir(folder));
    CDriveTree* tree = browser.Tree();
    EXPECT_EQ(QDir(tree->GetItemPath(tree->currentIndex())), QDir(folder));
    const QTreeWidgetItem* parentItem = tree->FindItem(parent);
    ASSERT_NE(parentItem, nullptr);
    ASSERT_EQ(parentItem->childCount(), siblings);
    // Lets pending layout and scrolling run before the item's geometry is read.
    QCoreApplication::processEvents();
    // The row and the folder's name lie in the visible part of the tree.
    const QRect item = tree->visualRect(tree->currentIndex());
    // Left edge plus the width of the folder's last path component: the whole name must fit within
    // the viewport's width.
    const int nameRight = item.left() + tree->fontMetrics().horizontalAdvance(QDir(folder).dirName());
    EXPECT_TRUE(item.top() >= 0 && item.bottom() < tree->viewport()->height()) << item.top();
    EXPECT_TRUE(item.left() >= 0 && nameRight <= tree->viewport()->width()) << item.left() << " " << nameRight;
}

TEST_F(ConfigCommandsTest, TemplateBrowsersOpenInTheirFoldersOfTheDirectorySettings)
{
    const QString parent = TempPath(QStringLiteral("folders"));
    // Forty folders a00..a39 sort before zz, giving parent 41 children with zz last, far enough
    // down that the tree has to scroll to show it.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(QDir().mkpath(parent + QStringLiteral("/a%1").arg(i, 2, 10, QLatin1Char('0'))));
    // Ending with a separator, as the first start's defaults do.
    const QString unitFolder = parent + QStringLiteral("/zz/unit/");
    const QString xoverFolder = parent + QStringLiteral("/zz/xover/");
    ASSERT_TRUE(QDir().mkpath(unitFolder) && QDir().mkpath(xoverFolder));
    app->SetTemplateDir(unitFolder);
    app->SetXoverTemplateDir(xoverFolder);
    // Queues a check on the next modal browser; folder is copied into the timer's lambda because
    // the call returns before the timer fires.
    auto checkBrowser = [&](const QString& folder) {
        QTimer::singleShot(0, [&, folder] {
            auto* browser = qobject_cast<CTmplBrowseDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(browser, nullptr);
            ExpectBrowserInFolder(*browser, folder, parent, 41);
            browser->reject();
        });
    };

    // Both browsers start in the crossover-template folder.
    RunWith<CConfigSheet>(ID_UNIT_CREATE, [&](CConfigSheet& sheet) {
        sheet.UnitPage()->TemplateRadio()->click();
        // Queued before the click, so the check runs inside the browser's modal loop and rejects
        // it.
        checkBrowser(xoverFolder);
        sheet.UnitPage()->TemplateButton()->click();
        sheet.reject();
    });

    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    const int sizes[8] = {2, 2}, hpf12[8] = {0, 1}, lpf12[8] = {1}, zero[8] = {};
    const std::string noTemplates[8];
    Unit()->ApplyXoverCombination(sizes, hpf12, lpf12, zero, zero, noTemplates);
    RunWith<CConfigSheet>(ID_XOVER_SLOPE, [&](CConfigSheet& sheet) {
        // Ticking the box enables the browse button of output 0, which is pressed next.
        sheet.FilterPage()->TemplateBox(0)->click();
        checkBrowser(xoverFolder);
        sheet.FilterPage()->TemplateButton(0)->click();
        sheet.reject();
    });
}

// Older templates keep the module codes where their readers look: a unit made from one chosen
// in the browser gets its slots.
TEST_F(ConfigCommandsTest, AUnitMadeFromAnOlderTemplateGetsItsSlots)
{
    CDev0853* source = doc->CreateUnit(1, TRUE);
    ASSERT_NE(source, nullptr);
    const int codes[9] = {1, 9, 7, 10, 4, 7, 12, 7, 6}; // 9, 10 and 12: newer than the first readers
    source->SetSlotModules(codes);
    const QString current = TempPath(QStringLiteral("current.q5c"));
    ASSERT_TRUE(source->WriteUnitTemplate(current.toStdString(), "rack", ""));
    doc->DeleteUnit();
    QFile file(current);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 284 + 3584 + 11840 = 15708 bytes; the case named version 1 keeps only this prefix of the
    // file.
    constexpr int kFirstParts = 284 + 224 * 16 + 740 * 16; // head, system and memory records

    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString slot2;
    };
    // Each case rewrites the single byte at offset 10; the version 1 case also cuts the file to
    // its first kFirstParts bytes, and the expectations put slot 2 as Blank for both older cases.
    const Case cases[] = {
        {"version 3", bytes, QStringLiteral("2 Q-167DN")},
        {"version 2", QByteArray(bytes).replace(10, 1, "\x02", 1), QStringLiteral("2 Blank")},
        {"version 1", bytes.left(kFirstParts).replace(10, 1, "\x01", 1), QStringLiteral("2 Blank")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, so the browser lists only this rack.q5c and row 0 is it.
        QTemporaryDir folder;
        QFile out(folder.filePath(QStringLiteral("rack.q5c")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        app->SetXoverTemplateDir(folder.path());
        RunWith<CConfigSheet>(ID_UNIT_CREATE, [&](CConfigSheet& sheet) {
            CUnitPage& page = *sheet.UnitPage();
            page.TemplateRadio()->click();
            QTimer::singleShot(0, [&] {
                if (auto* browser = qobject_cast<CUnitTmplBrowseDlg*>(QApplication::activeModalWidget())) {
                    browser->FileList()->SelectRow(0);
                    browser->accept();
                }
            });
            page.TemplateButton()->click();
            sheet.Finish();
        });
        ASSERT_NE(Unit(), nullptr);
        QStringList made;
        for (int s = 0; s < 9; ++s) {
            // Slots 0-7 come from GetSlotModule and the ninth from GetSlot9Module, each labelled
            // with its 1-based number and model name.
            const int code = s < 8 ? Unit()->GetSlotModule(s) : Unit()->GetSlot9Module();
            made << QStringLiteral("%1 %2").arg(s + 1).arg(QString::fromStdString(CDev0853::GetModuleModelName(code)));
        }
        // Only slot 2's entry is checked; the whole list is printed on failure.
        EXPECT_TRUE(made.contains(c.slot2)) << made.join(QStringLiteral(", ")).toStdString();
        doc->DeleteUnit();
    }
}

TEST_F(ConfigCommandsTest, CrossoverTemplateOfTheBlockSelectedInTheFlowView)
{
    CDev0853* unit = doc->CreateUnit(1, TRUE);
    ASSERT_NE(unit, nullptr);
    // Outputs 3-4 and 5-6 form pairs; only index 3 has hpf12 and index 2 lpf12.
    const int sizes[8] = {0, 0, 2, 2}, hpf12[8] = {0, 0, 0, 1}, lpf12[8] = {0, 0, 1}, none[8] = {};
    const std::string noTemplates[8];
    unit->ApplyXoverCombination(sizes, hpf12, lpf12, none, none, noTemplates);
    auto* view = qobject_cast<CFlowView*>(frame->SubFrame()->GetSplitter()->GetPane(0));
    ASSERT_NE(view, nullptr);
    auto* element = dynamic_cast<CFlow0853*>(view->GetElement(0));
    ASSERT_NE(element, nullptr);
    CCmdUI nothing(ID_XOVER_SAVE_TEMPLATE);
    frame->GetCommandState(nothing);
    EXPECT_FALSE(nothing.IsEnabled()) << "no crossover block selected";

    element->SetSelected(TRUE);
    // Lays the element out so GetBlockPoint gives positions the click below can hit.
    element->Layout(0);
    const POINT at = element->GetBlockPoint(2, ET_XOVER_FIRST + 2);
    // A click 2 pixels inside the crossover block of index 2 selects that block, which enables the
    // save command.
    element->ClickAt(at.x + 2, at.y + 2);
    CCmdUI selected(ID_XOVER_SAVE_TEMPLATE);
    frame->GetCommandState(selected);
    ASSERT_TRUE(selected.IsEnabled());
    const QString path = TempPath(QStringLiteral("pair.q5x"));
    RunWith<CTmpl2Dlg>(ID_XOVER_SAVE_TEMPLATE, [&](CTmpl2Dlg& dialog) {
        dialog.FileDialog()->selectFile(path);
        QMetaObject::invokeMethod(dialog.FileDialog(), "accept");
    });
    TemplateHeader header;
    ASSERT_TRUE(ReadTemplateHeader(path, true, &header));
    // The saved header carries the pair's group size of 2.
    EXPECT_EQ(header.groupSize, 2);
}

// "Release Combination" is the selected block's to allow: none selected, or one above the
// user's level, and it is refused.
TEST_F(ConfigCommandsTest, ReleaseCombinationFollowsTheBlockSelectedInTheFlowView)
{
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    auto* view = qobject_cast<CFlowView*>(frame->SubFrame()->GetSplitter()->GetPane(0));
    ASSERT_NE(view, nullptr);
    auto* element = dynamic_cast<CFlow0853*>(view->GetElement(0));
    ASSERT_NE(element, nullptr);
    auto enabled = [this] {
        CCmdUI state(ID_XOVER_RELEASE);
        frame->GetCommandState(state);
        // The frame answers the query even when it disables the command.
        EXPECT_TRUE(state.IsHandled());
        return state.IsEnabled();
    };
    element->SetSelected(FALSE);
    EXPECT_FALSE(enabled()) << "no block selected";

    element->SetSelected(TRUE);
    element->Layout(0);
    // Clicks the output fader block of index 3 to select a block.
    const POINT at = element->GetBlockPoint(3, ET_OUTPUT_FADER);
    element->ClickAt(at.x + 2, at.y + 2);
    EXPECT_TRUE(enabled());
    frame->OnCommand(ID_XOVER_RELEASE);
    // Releasing a combination leaves the document's unit in place.
    EXPECT_TRUE(doc->HasUnit());

    // Write protect level 3 with user level 0 disables the command; the level is then set back to
    // 2.
    element->SetWriteProtect(3);
    doc->SetUserLevel(0);
    EXPECT_FALSE(enabled()) << "the block stands above an operator";
    doc->SetUserLevel(2);
}

// The configuration commands leave the keyboard with the flow view, the sheet finished or
// cancelled, wherever the user was when choosing them (here: in the memory bar's list).
TEST_F(ConfigCommandsTest, ConfigurationCommandsGiveTheKeyboardToTheFlowView)
{
    frame->show();
    // The frame is shown and made active so keyboard focus has a window to land in.
    QApplication::setActiveWindow(frame);
    auto* flow = qobject_cast<CFlowView*>(frame->SubFrame()->GetSplitter()->GetPane(0));
    // The first list widget in the frame, which holds focus before each command.
    auto* elsewhere = frame->findChild<QListWidget*>();
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(elsewhere, nullptr);
    struct Case
    {
        int id;
        bool finish;
    };
    // Create New Unit first, while the document has none.
    const Case cases[] = {
        {ID_UNIT_CREATE, false},       {ID_UNIT_CHANGE_CONFIGURATION, false}, {ID_XOVER_COMBINATION, false},
        {ID_XOVER_SLOPE, false},       {ID_UNIT_ANALOG_DIGITAL, false},       {ID_XOVER_COMBINATION, true},
        {ID_XOVER_SLOPE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Create's cancelled sheet leaves no unit, so one is made for the commands that need it.
        if (c.id != ID_UNIT_CREATE && !doc->HasUnit()) {
            ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
        }
        elsewhere->setFocus();
        ASSERT_TRUE(elsewhere->hasFocus());
        // Finish may close the sheet or not depending on its pages; a sheet still shown afterwards
        // is rejected.
        RunWith<CConfigSheet>(c.id, [&c](CConfigSheet& sheet) {
            if (c.finish)
                sheet.Finish();
            if (sheet.isVisible())
                sheet.reject();
        });
        // Reactivates the frame after the modal sheet so focusWidget reports the frame's focus.
        QApplication::setActiveWindow(frame);
        EXPECT_EQ(QApplication::focusWidget(), flow);
    }
}

// With the diagram split in two panes, the commands the main window carries for the flow view
// follow the pane activated last: its selected block and its keyboard.
TEST_F(ConfigCommandsTest, FlowCommandsFollowThePaneActivatedLast)
{
    frame->show();
    QApplication::setActiveWindow(frame);
    CDev0853* unit = doc->CreateUnit(1, TRUE);
    ASSERT_NE(unit, nullptr);
    const int sizes[8] = {0, 0, 2, 2}, hpf12[8] = {0, 0, 0, 1}, lpf12[8] = {0, 0, 1}, none[8] = {};
    const std::string noTemplates[8];
    unit->ApplyXoverCombination(sizes, hpf12, lpf12, none, none, noTemplates);
    CMiraSplitterWnd* splitter = frame->SubFrame()->GetSplitter();
    // Splits the diagram so pane 1 exists beside pane 0.
    ASSERT_TRUE(splitter->SplitRow());
    auto* upper = qobject_cast<CFlowView*>(splitter->GetPane(0));
    auto* lower = qobject_cast<CFlowView*>(splitter->GetPane(1));
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    // The lower pane, activated last, has the crossover block selected; the upper its matrix.
    splitter->SetActivePane(1);
    ASSERT_TRUE(lower->IsActivePane());
    ASSERT_FALSE(upper->IsActivePane());
    auto* element = dynamic_cast<CFlow0853*>(lower->GetElement(0));
    ASSERT_NE(element, nullptr);
    element->SetSelected(TRUE);
    // The crossover block of index 2 in the lower pane becomes its selection.
    const POINT at = element->GetBlockPoint(2, ET_XOVER_FIRST + 2);
    element->ClickAt(at.x + 2, at.y + 2);
    auto enabled = [this](int id) {
        CCmdUI state(id);
        frame->GetCommandState(state);
        return state.IsEnabled() != FALSE;
    };
    EXPECT_TRUE(enabled(ID_XOVER_SAVE_TEMPLATE));

    splitter->SetActivePane(0);
    ASSERT_TRUE(upper->IsActivePane());
    // Activating the upper pane switches the command's source to that pane's selection.
    EXPECT_FALSE(enabled(ID_XOVER_SAVE_TEMPLATE)) << "the upper pane shows its matrix selected";

    splitter->SetActivePane(1);
    frame->findChild<QListWidget*>()->setFocus();
    RunWith<CConfigSheet>(ID_XOVER_COMBINATION, [](CConfigSheet& sheet) { sheet.reject(); });
    QApplication::setActiveWindow(frame);
    // The lower pane is the active one when the sheet closes, so it takes the keyboard.
    EXPECT_EQ(QApplication::focusWidget(), lower);
}

// Each template dialog is the desktop's save dialog, under its title: its own type of file only,
// starting in its own folder, and asking before it replaces a file.
TEST_F(ConfigCommandsTest, TemplateSaveDialogsAreTheDesktopsSaveDialogForTheirOwnFiles)
{
    QTemporaryDir unitFolder, xoverFolder;
    app->SetTemplateDir(unitFolder.path());
    app->SetXoverTemplateDir(xoverFolder.path());
    CTmpl1Dlg unitDialog(app.get());
    CTmpl2Dlg xoverDialog(app.get());
    const struct
    {
        CTmplSaveDlg* dialog;
        const char* filter;
        const char* suffix;
        QString folder;
    } cases[] = {
        {&unitDialog, "Template Files (*.q5c)", "q5c", unitFolder.path()},
        {&xoverDialog, "Template Files (*.q5x)", "q5x", xoverFolder.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        EXPECT_EQ(c.dialog->windowTitle().toStdString(), "Save As");
        QFileDialog* files = c.dialog->FileDialog();
        EXPECT_EQ(files->nameFilters(), QStringList{QString::fromLatin1(c.filter)});
        EXPECT_EQ(files->defaultSuffix().toStdString(), c.suffix);
        EXPECT_EQ(QDir(files->directory()), QDir(c.folder));
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        // Overwrite confirmation stays on, so the dialog asks before replacing a file.
        EXPECT_FALSE(files->testOption(QFileDialog::DontConfirmOverwrite));
    }
}

// A pane of the split diagram activated where no unit is selected (a click beside the
// diagram): the unit's commands are greyed and do nothing until a unit is selected there;
// Redo, the document's own, goes on being offered.
TEST_F(ConfigCommandsTest, UnitCommandsWaitForAUnitSelectedInThePaneActivatedLast)
{
    frame->show();
    QApplication::setActiveWindow(frame);
    CDev0853* unit = doc->CreateUnit(1, TRUE);
    ASSERT_NE(unit, nullptr);
    unit->SetElementProtectLevel(1, ET_TRIM, 1);
    // Undoing the protect level change leaves a step to redo, so Redo stays offered below.
    doc->Undo();
    CMiraSplitterWnd* splitter = frame->SubFrame()->GetSplitter();
    ASSERT_TRUE(splitter->SplitRow());
    auto* lower = qobject_cast<CFlowView*>(splitter->GetPane(1));
    ASSERT_NE(lower, nullptr);
    splitter->SetActivePane(1);
    ASSERT_TRUE(lower->IsActivePane());
    // No element is selected in the newly active lower pane.
    ASSERT_EQ(lower->GetSelectedElement(), nullptr);

    const int unitCommands[] = {ID_UNIT_CHANGE_CONFIGURATION, ID_UNIT_SAVE_TEMPLATE, ID_UNIT_NAMES,
                                ID_XOVER_COMBINATION,         ID_XOVER_SLOPE,        ID_UNIT_CONTACT_INPUT,
                                ID_UNIT_CONTACT_OUTPUT,       ID_UNIT_PROTECT,       ID_FILE_PRINT,
                                ID_FILE_PRINT_PREVIEW,        ID_FILE_PRINT_PDF,     ID_UNIT_COPY};
    const int codes[9] = {0, 0, 0, 0, 0, 0, 0, 0, 6}; // a control card: the contact pins are offered
    unit->SetSlotModules(codes);
    frame->OnIdleUpdateCmdUI();
    for (int id : unitCommands)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
    EXPECT_FALSE(Enabled(ID_UNIT_CREATE)) << "the document's one unit exists";

    // Asked for anyway, such a command opens nothing.
    bool opened = false;
    // Closes any modal window that appears, recording that one did.
    QTimer::singleShot(0, [&] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            opened = true;
            window->close();
        }
    });
    frame->OnCommand(ID_UNIT_NAMES);
    // Gives the timer a chance to fire even though no modal loop ran; opened stays false when
    // nothing opened.
    QApplication::processEvents();
    EXPECT_FALSE(opened);

    // Selecting the unit in the lower pane makes every one of the commands available.
    lower->GetElement(0)->SetSelected(TRUE);
    frame->OnIdleUpdateCmdUI();
    for (int id : unitCommands)
        EXPECT_TRUE(Enabled(id)) << id;
}

// The folder chosen in a template's save dialog is where the next one starts, whether the
// template could be written there or not (the failure is reported).
TEST_F(ConfigCommandsTest, ATemplateSaveRemembersTheFolderChosenEvenWhenTheWriteFails)
{
    CDev0853* unit = doc->CreateUnit(1, TRUE);
    ASSERT_NE(unit, nullptr);
    const int sizes[8] = {2}, hpf12[8] = {0, 1}, lpf12[8] = {1}, none[8] = {};
    const std::string noTemplates[8];
    unit->ApplyXoverCombination(sizes, hpf12, lpf12, none, none, noTemplates);
    const struct
    {
        const char* name;
        std::function<BOOL()> save;
        std::function<QString()> folder;
    } cases[] = {
        {"unit", [&] { return SaveUnitTemplate(frame, *unit, app.get()); }, [&] { return app->GetTemplateDir(); }},
        {"crossover", [&] { return SaveXoverTemplate(frame, *unit, 21, app.get()); },
         [&] { return app->GetXoverTemplateDir(); }},
    };
    const QString missing = TempPath(QStringLiteral("gone"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString reported;
        // Created anew for each case because the previous case removed it.
        ASSERT_TRUE(QDir().mkpath(missing));
        WhenModal<CTmplSaveDlg>([&](CTmplSaveDlg* dialog) {
            // Selects a file in the folder, then deletes the folder so the write must fail.
            dialog->FileDialog()->selectFile(missing + QStringLiteral("/stage"));
            // The folder goes away while the dialog is up.
            QDir(missing).removeRecursively();
            // The message box is queued before accept, since it opens while the save is still
            // running.
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                reported = box->text();
                box->accept();
            });
            QMetaObject::invokeMethod(dialog->FileDialog(), "accept");
        });
        EXPECT_FALSE(c.save());
        EXPECT_TRUE(reported.startsWith(QStringLiteral("The template could not be saved"))) << reported.toStdString();
        // The folder remembered is the one chosen, even though it no longer exists.
        EXPECT_EQ(QDir::cleanPath(c.folder()).toStdString(), missing.toStdString());
    }
}

// On a Japanese desktop the failure reads in Japanese throughout, its reason too: a template save
// into a folder that went away says so in the user's language.
TEST_F(ConfigCommandsTest, InJapaneseAFailedTemplateSaveIsToldInJapanese)
{
    // Held for the whole test.
    const JapaneseTexts japanese;
    CDev0853* unit = doc->CreateUnit(1, TRUE);
    ASSERT_NE(unit, nullptr);
    const int sizes[8] = {2}, hpf12[8] = {0, 1}, lpf12[8] = {1}, none[8] = {};
    const std::string noTemplates[8];
    unit->ApplyXoverCombination(sizes, hpf12, lpf12, none, none, noTemplates);
    const struct
    {
        const char* name;
        std::function<BOOL()> save;
    } cases[] = {
        {"unit", [&] { return SaveUnitTemplate(frame, *unit, app.get()); }},
        {"crossover", [&] { return SaveXoverTemplate(frame, *unit, 21, app.get()); }},
    };
    const QString missing = TempPath(QStringLiteral("gone"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString reported;
        ASSERT_TRUE(QDir().mkpath(missing));
        WhenModal<CTmplSaveDlg>([&](CTmplSaveDlg* dialog) {
            dialog->FileDialog()->selectFile(missing + QStringLiteral("/stage"));
            QDir(missing).removeRecursively();
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                reported = box->text();
                box->accept();
            });
            QMetaObject::invokeMethod(dialog->FileDialog(), "accept");
        });
        EXPECT_FALSE(c.save());
        ASSERT_FALSE(reported.isEmpty());
        EXPECT_TRUE(reported.contains(QString::fromUtf8("フォルダがありません。"))) << reported.toStdString();
        // The path is the user's own; the words around it are the program's.
        const QString words = QString(reported).remove(QRegularExpression(QRegularExpression::escape(missing) + QStringLiteral("\\S*")));
        for (const QString& line : words.split(QLatin1Char('\n')))
            EXPECT_NE(OneLanguage::ReadsIn(line), OneLanguage::Reads::English) << reported.toStdString();
    }
}

TEST_F(ConfigCommandsTest, KeywordStopsAtItsField)
{
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    CTmpl1Dlg dialog;
    // A 33-character keyword comes back cut to 15 characters.
    dialog.KeywordEdit()->setText(QStringLiteral("a keyword far longer than fifteen"));
    EXPECT_EQ(dialog.Keyword().size(), 15);
    dialog.CommentEdit()->setPlainText(QString(300, QChar('c')));
    // A 300-character comment comes back cut to 255.
    EXPECT_EQ(dialog.Comment().size(), 255);
}

} // namespace
