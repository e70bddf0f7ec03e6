// The program's dialogs, small windows and bars show every text whole, in English and in
// Japanese with the face a Japanese desktop gives: no text cut by its control, none running into
// a neighbour or past the edge of its panel, no window larger than a laptop's screen; in Japanese
// each reads in one language. Each window is opened as the program opens it, in the states that
// change its texts.
#include "RunningAppFixture.h"
#include "CAboutDlg.h"
#include "CAdminLogonDlg.h"
#include "CAdminPasswordDlg.h"
#include "CCombPage.h"
#include "CCommStatusDlg.h"
#include "CConfigSheet.h"
#include "CContactInDlg.h"
#include "CContactOutDlg.h"
#include "CCrossfadeDlg.h"
#include "CDataMan.h"
#include "CDev0853.h"
#include "CFilterPage.h"
#include "CMemoryNamesDlg.h"
#include "CMemoryTabViewBar.h"
#include "CNamesDlg.h"
#include "CPageSettingsDlg.h"
#include "CPrintSheet.h"
#include "CPrintingDlg.h"
#include "CProtectDlg.h"
#include "CReflectingDlg.h"
#include "CSecuritySettingsDlg.h"
#include "CStoreRestrictionDlg.h"
#include "CTmpl1Dlg.h"
#include "CTmpl2Dlg.h"
#include "CUnitPage.h"
#include "CUnitTmplBrowseDlg.h"
#include "CVersionDlg.h"
#include "CXoverTmplBrowseDlg.h"
#include "DesktopLanguage.h"
#include "AccessKeys.h"
#include "OneLanguage.h"
#include "TextFit.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionDockWidget>
#include <QTreeWidget>

#include <array>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// What a maximised window gets of a laptop's screen: the screen less a panel.
const QSize kLaptopRoom(1366, 768 - 64);

// A window as the user meets it: made, filled and brought to the state shown.
struct Window
{
    QString name;
    std::function<std::unique_ptr<QWidget>()> open;
};

// The title of a bar, where its title bar draws it.
QStringList TitleProblems(QDockWidget* bar)
{
    // The bar's closable, movable and floatable features are copied into the option, so the style
    // lays out the title text's room for the same buttons the bar shows.
    QStyleOptionDockWidget option;
    option.initFrom(bar);
    option.title = bar->windowTitle();
    option.closable = bar->features().testFlag(QDockWidget::DockWidgetClosable);
    option.movable = bar->features().testFlag(QDockWidget::DockWidgetMovable);
    option.floatable = bar->features().testFlag(QDockWidget::DockWidgetFloatable);
    const QStyle* style = bar->style();
    const int titleHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, bar);
    // The title strip is taken across the bar's whole width at the style's title-bar height,
    // measured from the bar's top-left corner, whether the bar is docked or floating.
    option.rect = QRect(0, 0, bar->width(), titleHeight);
    const QRect room = style->subElementRect(QStyle::SE_DockWidgetTitleBarText, &option, bar);
    // Only the width is compared: a title 180 pixels wide in a room of 150 gives one problem
    // ending "(180 pixels in 150)"; the title's height is not checked.
    const int width = QFontMetrics(bar->font()).horizontalAdvance(bar->windowTitle());
    if (width > room.width())
        return {QStringLiteral("%1 cuts its title \"%2\" (%3 pixels in %4)").arg(TextFit::Name(bar), bar->windowTitle()).arg(width).arg(room.width())};
    // An empty list means the title fits; callers add lists together, so a fitting title adds
    // nothing to the report.
    return {};
}

// The parameter is the language of the run: false for English, true for Japanese, as the
// instantiation at the end names them.
class WindowTextsFit : public RunningAppTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The program starts in the language of the test.
    void SetUp() override
    {
        // Only the clean profile is set up here, so the desktop language object is in place before
        // StartApp starts the program under it.
        CleanProfileTest::SetUp();
        m_language = std::make_unique<DesktopLanguage>(GetParam());
        StartApp();
    }

    void TearDown() override
    {
        // The program is torn down first and the language object released after it, the reverse of
        // the order in SetUp.
        RunningAppTest::TearDown();
        m_language.reset();
    }

    // The heading is followed by one problem per indented line, e.g. "memory bar:\n  first\n
    // second".
    static std::string Report(const QString& what, const QStringList& problems)
    {
        return (what + QStringLiteral(":\n  ") + problems.join(QStringLiteral("\n  "))).toStdString();
    }

    // Shows the window as a dialog is shown (at its own size) and looks at its texts. A picture
    // of it is left under the build folder (window-pictures/) for people to look at.
    void ExpectWhole(const QString& name, QWidget* window) const
    {
        // The window is shown and events are processed before anything is measured, so its layouts
        // have given each control its real size.
        window->show();
        QApplication::processEvents();
        // The picture is left before the checks, so it is there even when they fail.
        LeavePicture(name, window);
        // Three kinds of checks go into one list, so a single expectation reports them all
        // together under the window's name and title.
        const QStringList problems = TextFit::Problems(window) + TextFit::HeaderProblems(window) + TextFit::CellProblems(window);
        EXPECT_TRUE(problems.isEmpty()) << Report(name + QStringLiteral(" (") + window->windowTitle() + QLatin1Char(')'), problems);
        // Access keys are checked in both languages, unlike the one-language check below.
        const QStringList shared = AccessKeys::WindowProblems(window);
        EXPECT_TRUE(shared.isEmpty()) << Report(name + QStringLiteral(" (") + window->windowTitle() + QStringLiteral("), access keys"), shared);
        // The one-language check runs only in the Japanese run.
        if (GetParam()) {
            const QStringList mixed = OneLanguage::Problems(window);
            EXPECT_TRUE(mixed.isEmpty()) << Report(name + QStringLiteral(" (") + window->windowTitle() + QStringLiteral("), two languages"), mixed);
        }
        // Against kLaptopRoom: at most 1366 pixels wide and 704 high.
        EXPECT_LE(window->width(), kLaptopRoom.width()) << name.toStdString();
        EXPECT_LE(window->height(), kLaptopRoom.height()) << name.toStdString();
        window->hide(); // as a dialog is when its run ends
    }

    // The global LeavePicture is named with :: because this member hides it; the file name is the
    // name prefixed "ja " or "en ", e.g. "en print area".
    void LeavePicture(const QString& name, QWidget* window) const
    {
        ::LeavePicture(window, QStringLiteral("window-pictures"), (GetParam() ? QStringLiteral("ja ") : QStringLiteral("en ")) + name);
    }

    // A crossover template of a three-way group.
    void WriteXoverTemplate(const QString& path) const
    {
        // Entries not listed are zero, so only the first three groups have a size, each of 3.
        const int sizes[8] = {3, 3, 3, 0, 0, 0, 0, 0};
        const int hpf12[8] = {0, 1, 1}, lpf12[8] = {1, 1, 0}, none[8] = {};
        // A failed ASSERT here ends only this helper; the lambda that calls it still opens the
        // browser, with the failure recorded.
        auto* unit = dynamic_cast<CDev0853*>(m_doc->GetUnit());
        ASSERT_NE(unit, nullptr);
        unit->ApplyXoverCombination(sizes, hpf12, lpf12, none, none, nullptr);
        // The template is written to the path given, which the browser with details then finds in
        // the test's folder.
        ASSERT_TRUE(unit->WriteXoverTemplate(path.toStdString(), "three ways", "Main PA", 21));
    }

    // The configuration sheet as the document opens it: from the start page given (-1: a new
    // unit), over the combination given, moved on by Next the number of times given.
    std::unique_ptr<QWidget> OpenSheet(int start, const std::array<int, 8>& combination, int nexts) const
    {
        // The sheet is owned by the returned pointer and made over the main frame.
        auto sheet = std::make_unique<CConfigSheet>(m_frame);
        // A negative start leaves the sheet's own start page, as for a new unit.
        if (start >= 0)
            sheet->SetStartPage(start);
        sheet->SetAppSettings(m_app.get());
        sheet->SetChannelCounts(12, 8);
        // The eight group sizes are passed as they stand; the new-unit windows pass all zeros.
        sheet->SetCombination(combination.data(), true);
        // Every one of the eight outputs is marked unlinked.
        const int unlinked[8] = {1, 1, 1, 1, 1, 1, 1, 1};
        sheet->SetOutputUnlinkedFlags(unlinked);
        // The sheet is shown before any Next, so pages are turned in a sheet that is on screen.
        sheet->show();
        for (int i = 0; i < nexts; ++i)
            sheet->Next();
        return sheet;
    }

    // The status window of a connection, over a unit whose rows differ from the PC's, in the
    // state given: a memory's row chosen, that memory being updated, or modules that differ.
    enum class StatusStep { Choosing, Updating, ModulesDiffer };
    std::unique_ptr<QWidget> OpenStatusWindow(StatusStep step) const
    {
        CDeviceMan* unit = m_doc->GetUnit();
        // The lambda looks up the unit's data store each time it is called, through the unit
        // pointer it captured.
        auto status = std::make_unique<CCommStatusDlg>([unit] { return &unit->GetDataMan(); },
                                                       QStringLiteral("Main Hall Stage Left(ID=1)"), &m_app->Profile(), m_frame);
        status->AddUnit(0);
        CDataMan& store = unit->GetDataMan();
        store.ReadFlagged();
        // Each of the 19 rows is added, marked with state 1 and compared against two values that
        // differ by one.
        for (int item = 0; item < 19; ++item) {
            status->AddDataRow(0, item);
            store.SetItemState(item, 1);
            status->CompareRow(0, item, 1000, 999, 1);
        }
        // This step returns early: no OK button is shown and no row is chosen, only the module
        // pairs under the expanded unit.
        if (step == StatusStep::ModulesDiffer) {
            status->SetUnitState(0, ICommStatusDialog::kStateErrorModule, {{"Q-140", "Blank"}, {"Q-397DN", "Q-384"}});
            status->ExpandUnit(0);
            return status;
        }
        status->SetUnitState(0, ICommStatusDialog::kStateDifferent);
        status->ShowOk();
        status->ExpandUnit(0);
        // Row 12 of the expanded unit is chosen; the updating step then marks that same row.
        status->Tree()->setCurrentItem(status->Tree()->topLevelItem(0)->child(12));
        if (step == StatusStep::Updating) {
            // OK is clicked before the update states are set, so the window is in the state that
            // follows confirming.
            status->OkButton()->click();
            status->SetUnitState(0, ICommStatusDialog::kStateUpdate);
            status->SetRowState(0, 12, ICommStatusDialog::kStateUpdate);
        }
        return status;
    }

    std::vector<Window> Windows()
    {
        // These group sizes are shared by the Change X-over and slope windows and captured by
        // value into their lambdas.
        const std::array<int, 8> groups = {2, 2, 0, 3, 3, 3, 1, 4};
        return {
            {QStringLiteral("unit page"), [this] { return OpenSheet(-1, {}, 0); }},
            {QStringLiteral("unit page from a template"),
             [this] {
                 auto sheet = OpenSheet(-1, {}, 0);
                 // The template radio is clicked because choosing it changes the page's texts, and
                 // that state is the one checked.
                 static_cast<CConfigSheet*>(sheet.get())->UnitPage()->TemplateRadio()->click();
                 return sheet;
             }},
            {QStringLiteral("combination page"), [this] { return OpenSheet(-1, {}, 1); }},
            {QStringLiteral("combination page of Change X-over"), [this, groups] { return OpenSheet(1, groups, 0); }},
            {QStringLiteral("slope page"),
             [this, groups] {
                 auto sheet = OpenSheet(1, groups, 1);
                 CFilterPage* page = static_cast<CConfigSheet*>(sheet.get())->FilterPage();
                 // The first template box is ticked on the slope page, the state this window is
                 // checked in.
                 page->TemplateBox(0)->click();
                 return sheet;
             }},
            {QStringLiteral("slope page of Change Slope"), [this, groups] { return OpenSheet(2, groups, 0); }},
            {QStringLiteral("unit template browser"), [this] { return std::make_unique<CUnitTmplBrowseDlg>(m_app.get(), m_frame); }},
            {QStringLiteral("crossover template browser"),
             [this] { return std::make_unique<CXoverTmplBrowseDlg>(m_app.get(), m_frame); }},
            {QStringLiteral("crossover template browser with details"),
             [this] {
                 // The template is written before the browser is made, so the folder it is pointed
                 // at holds one entry.
                 WriteXoverTemplate(TempPath(QStringLiteral("PA left.q5x")));
                 auto browser = std::make_unique<CXoverTmplBrowseDlg>(m_app.get(), m_frame);
                 browser->SetFolder(m_dir.path());
                 browser->SetViewMode(2);
                 return browser;
             }},
            {QStringLiteral("unit template save"), [this] { return std::make_unique<CTmpl1Dlg>(m_app.get(), QString(), QString(), QString(), m_frame); }},
            {QStringLiteral("crossover template save"),
             [this] { return std::make_unique<CTmpl2Dlg>(m_app.get(), QString(), QString(), QString(), m_frame); }},
            {QStringLiteral("status window choosing"), [this] { return OpenStatusWindow(StatusStep::Choosing); }},
            {QStringLiteral("status window updating"), [this] { return OpenStatusWindow(StatusStep::Updating); }},
            {QStringLiteral("status window with modules that differ"), [this] { return OpenStatusWindow(StatusStep::ModulesDiffer); }},
            {QStringLiteral("reflecting"), [this] { return std::make_unique<CReflectingDlg>(m_frame); }},
            {QStringLiteral("print area"), [this] { return std::make_unique<CPrintSheet>(m_frame); }},
            {QStringLiteral("page settings"), [this] { return std::make_unique<CPageSettingsDlg>(*m_app, m_frame); }},
            {QStringLiteral("printing"),
             [this] {
                 auto printing = std::make_unique<CPrintingDlg>(m_frame);
                 // The page numbers are given so the dialog shows its text with numbers filled in.
                 printing->OnPage(81, 82);
                 return printing;
             }},
            {QStringLiteral("logon after a wrong password"),
             [this] {
                 // The checker passed in answers Mismatch for any password, and accept is called
                 // so the window is in the state after a wrong password.
                 auto logon = std::make_unique<CAdminLogonDlg>([](const QString&) { return CAdminPassword::Check::Mismatch; }, m_frame);
                 logon->accept();
                 return logon;
             }},
        };
    }

    // Lives for the whole test and is reset in TearDown only after the program is gone.
    std::unique_ptr<DesktopLanguage> m_language;
};

} // namespace

TEST_P(WindowTextsFit, TheDialogsShowTheirTextsWhole)
{
    // Stops the test here if set-up recorded a fatal failure.
    ASSERT_FALSE(HasFatalFailure());
    // Each maker takes the parent, so every dialog is made over the main frame; the new dialog is
    // then owned by the loop's unique_ptr.
    const std::vector<std::function<QDialog*(QWidget*)>> makers = {
        [](QWidget* parent) { return new CAboutDlg(parent); },
        [](QWidget* parent) { return new CVersionDlg(parent); },
        [](QWidget* parent) { return new CNamesDlg(parent); },
        [](QWidget* parent) { return new CMemoryNamesDlg(parent); },
        [](QWidget* parent) { return new CCrossfadeDlg(parent); },
        [](QWidget* parent) { return new CProtectDlg(parent); },
        [](QWidget* parent) { return new CContactInDlg(parent); },
        [](QWidget* parent) { return new CContactOutDlg(parent); },
        [](QWidget* parent) { return new CAdminPasswordDlg(parent); },
        [](QWidget* parent) { return new CSecuritySettingsDlg(CSecuritySettingsDlg::Values{}, false, 1, parent); },
        [](QWidget* parent) { return new CStoreRestrictionDlg(CStoreRestrictionDlg::Levels{}, false, parent); },
    };
    for (const auto& make : makers) {
        std::unique_ptr<QDialog> dialog(make(m_frame));
        // The class name from the meta object names both the report and the picture, e.g.
        // "CAboutDlg".
        ExpectWhole(QString::fromLatin1(dialog->metaObject()->className()), dialog.get());
    }
}

TEST_P(WindowTextsFit, EveryOtherWindowShowsItsTextsWhole)
{
    ASSERT_FALSE(HasFatalFailure());
    // A unit is made first because the status windows and the crossover template writer reach the
    // document's unit.
    ASSERT_NE(m_doc->CreateUnit(1, TRUE), nullptr);
    for (const Window& window : Windows()) {
        SCOPED_TRACE(window.name.toStdString());
        // Each window is destroyed at the end of its loop step, after ExpectWhole has hidden it.
        const std::unique_ptr<QWidget> shown = window.open();
        ExpectWhole(window.name, shown.get());
    }
}

TEST_P(WindowTextsFit, TheMemoryBarShowsItsTextsWhole)
{
    ASSERT_FALSE(HasFatalFailure());
    // Unlike the other windows' test, the result of CreateUnit is not checked here.
    m_doc->CreateUnit(1, TRUE);
    m_frame->show();
    QApplication::processEvents();
    // The memory bar is checked inside the shown frame: no picture is left and no access key,
    // language or size check is made.
    const QStringList problems = TextFit::Problems(m_frame->MemoryTabBar()) + TextFit::HeaderProblems(m_frame->MemoryTabBar()) + TextFit::CellProblems(m_frame->MemoryTabBar());
    EXPECT_TRUE(problems.isEmpty()) << Report(QStringLiteral("memory bar"), problems);
}

// The level monitor and Mute All bars, docked where the program first puts them and floating.
TEST_P(WindowTextsFit, TheBarsShowTheirTextsWhole)
{
    ASSERT_FALSE(HasFatalFailure());
    m_doc->CreateUnit(1, TRUE);
    m_frame->show();
    // Each bar is checked docked, then floating, and is left floating when the test ends.
    for (QDockWidget* bar : {m_frame->LevelMonitorBar(), m_frame->MuteAllBar()}) {
        for (const bool floating : {false, true}) {
            bar->setFloating(floating);
            bar->show();
            QApplication::processEvents();
            // The "-floating" suffix keeps the docked and floating pictures of one bar apart.
            LeavePicture(bar->objectName() + (floating ? QStringLiteral("-floating") : QString()), bar);
            const QStringList problems = TitleProblems(bar) + TextFit::Problems(bar) + TextFit::HeaderProblems(bar) + TextFit::CellProblems(bar);
            EXPECT_TRUE(problems.isEmpty()) << Report(bar->objectName() + (floating ? QStringLiteral(", floating") : QString()), problems);
        }
    }
}

// The name function makes the runs read English and Japanese in the tests' names.
INSTANTIATE_TEST_SUITE_P(Languages, WindowTextsFit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Japanese" : "English"); });
