// The windows the editor pages open show every text whole, in English and in Japanese with the
// face a Japanese desktop gives, and in Japanese each reads in one language: each is opened from its page in the program's own frame, as the
// user opens it, and looked at while it is up (a window run modally from inside its run). A
// picture of each is left under the build folder (dialog-pictures/) for people to look at.
#include "EditorFrameFixture.h"
#include "CAutomixStripView.h"
#include "CCrosspointGrid.h"
#include "CDelayView.h"
#include "CDynTableView.h"
#include "CCGView2.h"
#include "CEchoView.h"
#include "CGraphPoint.h"
#include "CEQMan.h"
#include "CEQBandTable.h"
#include "CEQTabView.h"
#include "CFBSRunDlg.h"
#include "CFBSTabView.h"
#include "CFaderGrpView.h"
#include "CGainView.h"
#include "CMatrixView.h"
#include "CResponseView.h"
#include "CScaleDlg.h"
#include "CTotalRespView.h"
#include "CTrimView.h"
#include "CXoverTabView.h"
#include "CXoverTableList.h"
#include "DelayUnits.h"
#include "DesktopLanguage.h"
#include "ElementType.h"
#include "AccessKeys.h"
#include "OneLanguage.h"
#include "TextFit.h"
#include "WindowPictures.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// What a maximised window gets of a laptop's screen: the screen less a panel.
const QSize kLaptopRoom(1366, 768 - 64);

// A window the user opens from a page: the action that opens it.
struct Opening
{
    QString name;
    std::function<void()> open;
};

class EditorDialogsFit : public EditorFrameTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The program starts in the language of the test.
    void SetUp() override
    {
        // The desktop language is set before the frame fixture's own set-up, so the program is
        // built in the language of the test; a true parameter is the Japanese run.
        m_desktop = std::make_unique<DesktopLanguage>(GetParam());
        EditorFrameTest::SetUp();
        // A fatal failure in the frame fixture leaves nothing to set a crossover on, so the rest
        // is skipped.
        if (HasFatalFailure())
            return;
        // A two-way crossover at outputs 1 and 2, so that its editor and response page open.
        const int sizes[8] = {2, 0, -1, -1, -1, -1, -1, -1};
        const int slopes[8] = {1, 1, 0, 0, 0, 0, 0, 0};
        const int none[8] = {};
        m_unit->ApplyXoverCombination(sizes, slopes, slopes, none, none, nullptr);
        m_frame->show();
        // The delay unit is kept because the delay distance openings change it; TearDown puts it
        // back.
        m_delayUnit = DelayUnits::GetDelayUnit();
    }

    void TearDown() override
    {
        // The auto-run window, built over m_frame, is let go before the frame fixture tears down.
        m_run.reset();
        DelayUnits::SetDelayUnit(m_delayUnit);
        EditorFrameTest::TearDown();
    }

    // A snapshot of the visible top-level windows; a window not in an earlier snapshot is one the
    // action opened.
    static QSet<QWidget*> ShownWindows()
    {
        QSet<QWidget*> shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                shown.insert(window);
        return shown;
    }

    // Opens what the action opens, looks at each new window while it is up, and closes it.
    void ExpectWhatOpensWhole(const Opening& opening)
    {
        SCOPED_TRACE(opening.name.toStdString());
        // Everything already up, the main window included, is left out of the looking.
        QSet<QWidget*> before = ShownWindows();
        int seen = 0;
        // Runs twice: once from a zero timer, which fires inside the event loop of a window run
        // modally, and once after the action returns, for a window shown without a run. Adding
        // each window to before keeps a window from being counted or closed twice.
        const auto look = [&] {
            QApplication::processEvents();
            for (QWidget* window : ShownWindows()) {
                auto* dialog = qobject_cast<QDialog*>(window);
                // Only dialogs are checked; other new top-level windows are passed over.
                if (before.contains(window) || !dialog)
                    continue;
                before.insert(window); // looked at once, even if it stays up
                ++seen;
                LeavePicture(opening.name, dialog);
                // The text, header, cell and access-key checks are joined, so one failure message
                // lists every problem of the window.
                const QStringList problems = TextFit::Problems(dialog) + TextFit::HeaderProblems(dialog) + TextFit::CellProblems(dialog)
                                             + AccessKeys::WindowProblems(dialog);
                EXPECT_TRUE(problems.isEmpty()) << (opening.name + QStringLiteral(" (") + dialog->windowTitle() + QStringLiteral("):\n  ")
                                                    + problems.join(QStringLiteral("\n  ")))
                                                       .toStdString();
                // Only the Japanese run checks that each window reads in one language.
                if (GetParam()) {
                    const QStringList mixed = OneLanguage::Problems(dialog);
                    EXPECT_TRUE(mixed.isEmpty()) << (opening.name + QStringLiteral(" reads in two languages:\n  ")
                                                     + mixed.join(QStringLiteral("\n  ")))
                                                        .toStdString();
                }
                // The window must fit a maximised window on the laptop screen, 1366 by 704.
                EXPECT_LE(dialog->width(), kLaptopRoom.width());
                EXPECT_LE(dialog->height(), kLaptopRoom.height());
                // Rejecting closes the window; for a modal one this ends its run, so the action's
                // call returns.
                dialog->reject();
            }
        };
        // A window run modally is looked at from inside its run.
        QTimer during;
        during.setSingleShot(true);
        QObject::connect(&during, &QTimer::timeout, look);
        // A zero interval fires on the first pass of the next event loop, which for a modal window
        // is the window's own run.
        during.start(0);
        // May block here until look closes the window it opened.
        opening.open();
        look();
        // Exactly one new dialog per opening: none means the control opened nothing, two means an
        // extra window appeared.
        EXPECT_EQ(seen, 1) << "one window opens";
        Settle();
    }

    // Pictures go under dialog-pictures, named by the language, "ja " or "en ", then the opening's
    // name, so the two runs do not overwrite each other.
    void LeavePicture(const QString& name, QWidget* window) const
    {
        ::LeavePicture(window, QStringLiteral("dialog-pictures"), (GetParam() ? QStringLiteral("ja ") : QStringLiteral("en ")) + name);
    }

    // Each value dialog of an automix page's first strip.
    template <class View>
    std::vector<Opening> AutomixOpenings(const QString& page, int tab)
    {
        std::vector<Opening> openings;
        // The page is opened while the list is built, so its strip buttons exist to be captured.
        auto* view = Open<View>(0, ET_GATE, tab);
        // Without the page, one opening that opens nothing is returned under the page's name, so
        // the test fails on seen being 0 rather than going on without that page.
        if (!view)
            return {{page, [] {}}};
        const auto& rows = view->Rows();
        // Only rows of kind Dialog open a window; row r's button is buttons[r] of strip 0.
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r].kind == CAutomixStripView::RowKind::Dialog) {
                // A QPointer goes null if the strip's button is destroyed before the opening runs;
                // the click is then skipped and seen stays 0.
                QPointer<QPushButton> button = view->StripAt(0).buttons[r];
                openings.push_back({page + QLatin1Char(' ') + QString::fromLatin1(rows[r].label), [button] {
                                        if (button)
                                            button->click();
                                    }});
            }
        return openings;
    }

    // The input faders with channels 1 and 4 in one group, whose trim can then be set.
    CGainTabView* GroupedFaders()
    {
        auto* view = Open<CGainTabView>(0, ET_INPUT_FADER);
        // The grouping is done only if channel 0 has no group members yet, so the two trim
        // openings that both call this do not join twice.
        if (view->Manager()->GetOtherMemberCount(0) == 0) {
            // Channel index 3 is the fourth channel, the one to join with the first.
            view->Manager()->SetCurrentChannel(3);
            view->OnGroupCommand(CGainView::kJoinBase + 1);
        }
        return view;
    }

    // A graph page whose current band has a gain, chosen in its table.
    template <class View>
    static View* WithGainPoint(View* view)
    {
        // The table is shown so that its rows can be made current.
        view->GetTableButton()->setChecked(true);
        // Rows are tried in order until the current point has a gain; if none has, the last row
        // stays current.
        for (int row = 0; row < view->GetTable()->rowCount(); ++row) {
            view->GetTable()->setCurrentCell(row, 0);
            if (view->GetCurrentPoint() && view->GetCurrentPoint()->HasGain(-1))
                break;
        }
        return view;
    }

    // The windows of every editor that opens one, as the user opens them.
    std::vector<Opening> Openings()
    {
        std::vector<Opening> openings;
        // The gate, gate-all and ducker pages are tabs 0, 1 and 3 of the gate block; tab 2, the
        // NOM page, is added next on its own.
        for (const auto& list : {AutomixOpenings<CAutomixTabView>(QStringLiteral("automix"), 0),
                                 AutomixOpenings<CAutomixAllTabView>(QStringLiteral("gate all"), 1),
                                 AutomixOpenings<CAutomixDucTabView>(QStringLiteral("ducker"), 3)})
            openings.insert(openings.end(), list.begin(), list.end());
        openings.push_back({QStringLiteral("nom attenuation"), [this] { Open<CAutomixNOMTabView>(0, ET_GATE, 2)->AttenuationButton(0)->click(); }});
        // Threshold and gain are opened on both the compressor page, tab 0, and the leveler page,
        // tab 2, of the same block.
        for (const auto field : {CDynFormView::Threshold, CDynFormView::Gain}) {
            const QString name = field == CDynFormView::Threshold ? QStringLiteral("threshold") : QStringLiteral("gain");
            openings.push_back({QStringLiteral("comp ") + name, [this, field] {
                                    Open<CCGTabView2>(0, ET_INPUT_COMP, 0)->ColumnAt(0).value[field]->click();
                                }});
            openings.push_back({QStringLiteral("leveler ") + name, [this, field] {
                                    Open<CLVTabView>(0, ET_INPUT_COMP, 2)->ColumnAt(0).value[field]->click();
                                }});
        }
        openings.push_back({QStringLiteral("fader setting"), [this] { Open<CGainTabView>(0, ET_INPUT_FADER)->GetColumn(0).value->click(); }});
        // The fader column shows a trim value only once the channels are grouped.
        openings.push_back({QStringLiteral("fader group trim"), [this] { GroupedFaders()->GetColumn(0).trimValue->click(); }});
        openings.push_back({QStringLiteral("group trim"), [this] {
                                GroupedFaders();
                                auto* page = Open<CFaderGrpTabView>(0, ET_INPUT_FADER, 1);
                                // The group page is brought to the front of the contents bar
                                // before its button is clicked, as the user would see it.
                                m_frame->GetContentsBar()->GetContainer()->setCurrentWidget(page);
                                page->GetColumn(0).value->click();
                            }});
        openings.push_back({QStringLiteral("trim"), [this] { Open<CTrimTabView>(0, ET_TRIM)->GetColumn(0).value->click(); }});
        openings.push_back({QStringLiteral("matrix level"), [this] {
                                auto* matrix = Open<CMatrixTabView>(0, ET_MATRIX);
                                // Input 1 feeds the MIC bus in a new unit: its crosspoint shows the level controls.
                                const QPoint cell = matrix->Grid()->GetCellRect(8, 0).center();
                                // A press and then a release make the crosspoint of row 8, column
                                // 0 the chosen one before the level button is clicked.
                                for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                                    QMouseEvent event(type, QPointF(cell), QPointF(matrix->Grid()->mapToGlobal(cell)), Qt::LeftButton,
                                                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                                    QApplication::sendEvent(matrix->Grid(), &event);
                                }
                                matrix->LevelButton()->click();
                            }});
        openings.push_back({QStringLiteral("delay time"), [this] { Open<CDelayTabView>(0, ET_DELAY)->ColumnAt(0).time->click(); }});
        // Units 0, 1 and 2 each give a distance window of their own; the unit set here stays until
        // TearDown restores it.
        for (int unit = 0; unit <= 2; ++unit)
            openings.push_back({QStringLiteral("delay distance %1").arg(unit), [this, unit] {
                                    DelayUnits::SetDelayUnit(unit);
                                    Open<CDelayTabView>(0, ET_DELAY)->ColumnAt(0).distance->click();
                                }});
        openings.push_back({QStringLiteral("delay options"), [this] { Open<CDelayTabView>(0, ET_DELAY)->OptionsButton()->click(); }});
        // Each echo opening is named by the field's number.
        for (const auto field : {CEchoView::Gain, CEchoView::Ratio, CEchoView::FeedbackDelay, CEchoView::PreDelay, CEchoView::Frequency})
            openings.push_back({QStringLiteral("echo %1").arg(field), [this, field] { Open<CEchoTabView>(0, ET_ECHO)->ValueButton(field)->click(); }});
        // The scale opening below goes through the page's command, while frequency and gain are
        // opened by their buttons.
        openings.push_back({QStringLiteral("eq frequency"), [this] { Open<CEQTabView>(0, ET_INPUT_EQ)->GetFrequencyButton()->click(); }});
        openings.push_back({QStringLiteral("eq gain"), [this] { WithGainPoint(Open<CEQTabView>(0, ET_INPUT_EQ))->GetGainButton()->click(); }});
        openings.push_back({QStringLiteral("eq scale"), [this] { Open<CEQTabView>(0, ET_INPUT_EQ)->OnCommand(CEQView::ID_SCALE); }});
        openings.push_back({QStringLiteral("crossover frequency"), [this] { Open<CXoverTabView>(0, ET_XOVER_FIRST)->GetFrequencyButton()->click(); }});
        openings.push_back({QStringLiteral("crossover gain"), [this] {
                                WithGainPoint(Open<CXoverTabView>(0, ET_XOVER_FIRST))->GetGainButton()->click();
                            }});
        openings.push_back({QStringLiteral("crossover scale"), [this] { Open<CXoverTabView>(0, ET_XOVER_FIRST)->GetScaleButton()->click(); }});
        openings.push_back({QStringLiteral("response import"), [this] {
                                // The crossover page is opened first so that its response page is
                                // there for FindPage.
                                Open<CXoverTabView>(0, ET_XOVER_FIRST);
                                FindPage<CResponseView>()->OpenImportDialog(0);
                            }});
        openings.push_back({QStringLiteral("response adjust"), [this] {
                                Open<CXoverTabView>(0, ET_XOVER_FIRST);
                                FindPage<CResponseView>()->OpenCalibration();
                            }});
        openings.push_back({QStringLiteral("response scale"), [this] {
                                Open<CXoverTabView>(0, ET_XOVER_FIRST);
                                FindPage<CResponseView>()->GetScaleButton()->click();
                            }});
        openings.push_back({QStringLiteral("response scale on two graphs"), [this] {
                                Open<CXoverTabView>(0, ET_XOVER_FIRST);
                                auto* view = FindPage<CResponseView>();
                                // The response page's manager is taken to be a CEQMan here.
                                auto* curves = dynamic_cast<CEQMan*>(view->GetManager());
                                const BOOL dual = curves->IsDualDisplay();
                                // Two graphs are forced for the click and the page's own setting
                                // is put back afterwards, so later openings see it unchanged.
                                curves->SetDualDisplay(TRUE);
                                view->GetScaleButton()->click();
                                curves->SetDualDisplay(dual);
                            }});
        openings.push_back({QStringLiteral("fbs scale"), [this] { Open<CFBSTabView>(0, ET_FBS)->GetScaleButton()->click(); }});
        // The run window is looked at as the page shows it, before the wait for the unit.
        openings.push_back({QStringLiteral("fbs auto run"), [this] {
                                Open<CFBSTabView>(0, ET_FBS);
                                // m_run keeps the window alive after the action returns, so the
                                // second look can check it; TearDown releases it.
                                m_run = std::make_unique<CFBSRunDlg>([] { return 1; }, m_frame);
                                // The window is shown without a modal run, so the action returns
                                // and look finds it after the call.
                                m_run->ShowOverMainWindow();
                            }});
        return openings;
    }

    // The delay unit in force before the test.
    int m_delayUnit = 0;
    // The auto-run window of the last fbs auto run opening.
    std::unique_ptr<CFBSRunDlg> m_run;
};

} // namespace

TEST_P(EditorDialogsFit, EveryWindowOfTheEditorsShowsItsTextsWhole)
{
    // SetUp only returns on a fatal failure, so the body stops here rather than opening windows on
    // a half-built frame.
    ASSERT_FALSE(HasFatalFailure());
    // Building the list already opens the automix pages; every other opening opens its page only
    // when it runs.
    for (const Opening& opening : Openings())
        ExpectWhatOpensWhole(opening);
}

// The false run is named English and the true one Japanese.
INSTANTIATE_TEST_SUITE_P(Languages, EditorDialogsFit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Japanese" : "English"); });
