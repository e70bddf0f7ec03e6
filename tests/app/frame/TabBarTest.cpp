/*
 * Exercises the sub-frame's docked tab bars and its splitter through the same calls the program
 * makes. SetUp builds a shown CMiraSubFrame whose panes are CommandPane objects and installs it as
 * the global editor frame, and TearDown puts the earlier frame back. Test managers derived from
 * CWndMan add pages to an ITabBar by registered view-class name, and set g_pCurrentWndMan around
 * each extra AddTab so the new view can find its manager. The tests then read the container's
 * pages, titles, managers, focus and tab geometry to check page lifetime, activation, scrolling of
 * a narrow tab row and title-bar placement.
 */
#include "C3DTabViewBar.h"
#include "CBlockView.h"
#include "CMiraSubFrame.h"
#include "CMiraTabViewContainer.h"
#include "CTabViewBar.h"
#include "CTabViewPage.h"
#include "CViewRegistry.h"
#include "CWndMan.h"
#include "ICommandTarget.h"
#include "UserMessages.h"

#include <QCoreApplication>
#include <QPointer>
#include <QFontMetrics>
#include <QScrollBar>
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A block editor view that counts its initial updates.
class CTestView : public CBlockView
{
public:
    using CBlockView::CBlockView;
    // Does not call the base, so the count shows only how often the bar itself delivers the
    // initial update to this page.
    void OnInitialUpdate() override { ++initialUpdates; }
    // Read after opening: 1 on a freshly added page, 2 on a page that a later CreateTabPages names
    // by its tab index.
    int initialUpdates = 0;
};

// Two distinct page types under two names let a manager's second page be created from a different
// registered class than its main page.
class CTestTabView : public CTabViewPage<CTestView>
{
public:
    using CTabViewPage::CTabViewPage;
};

class CTestGrpTabView : public CTabViewPage<CTestView>
{
public:
    using CTabViewPage::CTabViewPage;
};

// Called from each SetUp; the IsRegistered checks keep a name from being registered a second time
// when several tests run in one process.
void RegisterTestViews()
{
    if (!CViewRegistry::IsRegistered("CTestTabView"))
        CViewRegistry::RegisterPage<CTestTabView>("CTestTabView");
    if (!CViewRegistry::IsRegistered("CTestGrpTabView"))
        CViewRegistry::RegisterPage<CTestGrpTabView>("CTestGrpTabView");
}

// A block manager with a main page and, like the fader manager, an optional second page.
class CTestMan : public CWndMan
{
public:
    // The view class set here is the one the base CreateTabPages opens, and the name becomes the
    // main page's tab title ("Fader" in the titles checked below).
    CTestMan(std::string title, bool twoPages) : CWndMan(nullptr), m_twoPages(twoPages)
    {
        SetViewClass("CTestTabView");
        SetName(std::move(title));
    }
    using CWndMan::SetTabIndex;
    using CWndMan::SetViewClass;

    // Adds the main page through the base, then, for a two-page manager, a "GrTrim" page right
    // behind it. When the base refuses, as it does while this manager's pages are already up,
    // FALSE comes back before any second page is added.
    BOOL CreateTabPages(ITabBar* host) override
    {
        if (!CWndMan::CreateTabPages(host))
            return FALSE;
        if (m_twoPages) {
            // The second page's tab index is one past the manager's own, so a manager at index 0
            // puts "GrTrim" at index 1.
            ViewOpenRequest request;
            request.viewClass = "CTestGrpTabView";
            request.title = "GrTrim";
            request.tabIndex = GetTabIndex() + 1;
            request.activate = 0;
            // The global is set only for the duration of AddTab, so the view built inside it can
            // find this manager; the tests check it is null again afterwards.
            g_pCurrentWndMan = this;
            host->AddTab(request);
            g_pCurrentWndMan = nullptr;
        }
        return TRUE;
    }

private:
    // Chosen at construction; the fader-like manager passes true and gets two pages, every other
    // test manager passes false.
    bool m_twoPages;
};

// A flow pane that handles one command.
class CommandPane : public QWidget, public ICommandTarget
{
public:
    // Records every command id it is offered, handled or not, and claims only the one it was built
    // with; the splitter test compares these lists to see the routing order.
    CommandPane(int handles, QWidget* parent) : QWidget(parent), m_handles(handles) {}
    bool OnCmdMsg(int id) override
    {
        received.push_back(id);
        return id == m_handles;
    }
    std::vector<int> received;

private:
    int m_handles;
};

// Each test gets a fresh 800x600 frame, so pages, bars and panes never carry over from one test to
// the next.
class TabBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestViews();
        // Each pane the frame creates takes the next id, so the first pane handles 1000 and the
        // pane added by a split handles 1001.
        m_frame = std::make_unique<CMiraSubFrame>([this](QWidget* parent) {
            return new CommandPane(m_nextPaneHandles++, parent);
        });
        m_frame->resize(800, 600);
        m_frame->show();
        // The previous frame is kept so TearDown can restore it before the frame is destroyed, so
        // the global never points at a deleted frame.
        m_previous = SetEditorFrame(m_frame.get());
    }
    void TearDown() override
    {
        SetEditorFrame(m_previous);
        m_frame.reset();
    }

    // The unit's sequence for opening a block: hide the container, drop the old pages, let
    // each manager add its pages, show the container on the first page.
    static void OpenEditors(ITabBar* bar, const std::vector<CTestMan*>& managers)
    {
        // Hiding first and showing last mirrors the unit's order; ShowBar(1) is what puts the
        // container back on its first page.
        bar->ShowBar(0);
        bar->RemoveAllTabs();
        int index = 0;
        for (CTestMan* manager : managers) {
            // Indices follow the order of the list: with {&total, &xover} the first manager gets 0
            // and the second 1.
            manager->SetTabIndex(index++);
            manager->CreateTabPages(bar);
        }
        bar->ShowBar(1);
    }

    // Yields nullptr when the page at that index is not a CTestView.
    static CTestView* ViewAt(CTabViewBar* bar, int index)
    {
        return dynamic_cast<CTestView*>(bar->GetContainer()->GetPage(index));
    }

    static std::vector<std::string> Titles(CTabViewBar* bar)
    {
        std::vector<std::string> titles;
        for (int i = 0; i < bar->GetContainer()->count(); ++i)
            titles.push_back(bar->GetContainer()->tabText(i).toStdString());
        return titles;
    }

    // Starts at 1000 and grows by one for every pane the frame creates.
    int m_nextPaneHandles = 1000;
    std::unique_ptr<CMiraSubFrame> m_frame;
    IEditorFrame* m_previous = nullptr;
};

} // namespace

// Only the response bar may be moved, to the bottom area; the UM_GET messages must return the very
// bar pointers, cast to an integer.
TEST_F(TabBarTest, FrameStartsWithTheContentsBarAndWithoutTheResponseBar)
{
    EXPECT_FALSE(m_frame->GetContentsBar()->isHidden());
    EXPECT_TRUE(m_frame->GetResponseBar()->isHidden());
    EXPECT_EQ(m_frame->dockWidgetArea(m_frame->GetContentsBar()), Qt::BottomDockWidgetArea);
    // The response views stand beside the diagram; the user may put them beside the editors.
    EXPECT_EQ(m_frame->dockWidgetArea(m_frame->GetResponseBar()), Qt::RightDockWidgetArea);
    EXPECT_EQ(m_frame->GetContentsBar()->allowedAreas(), Qt::BottomDockWidgetArea);
    EXPECT_EQ(m_frame->GetResponseBar()->allowedAreas(), Qt::BottomDockWidgetArea | Qt::RightDockWidgetArea);
    EXPECT_EQ(m_frame->SendMessage(UM_GETCONTENTSBAR, 0, 0), reinterpret_cast<std::intptr_t>(m_frame->GetContentsBar()));
    EXPECT_EQ(m_frame->SendMessage(UM_GETRESPONSEBAR, 0, 0), reinterpret_cast<std::intptr_t>(m_frame->GetResponseBar()));
    EXPECT_EQ(GetEditorFrame()->GetContentsBar(), m_frame->GetContentsBar());
}

// Opening, replacing and reopening a block must leave each view attached to exactly one manager,
// and no view attached to a manager whose block is closed.
TEST_F(TabBarTest, ManagerOpensItsPagesThroughTheFrameAndTheViewsFindIt)
{
    CTestMan fader("Fader", true);
    CTestMan trim("Trim", false);
    ITabBar* bar = GetEditorFrame()->GetContentsBar();
    CTabViewBar* contents = m_frame->GetContentsBar();

    OpenEditors(bar, {&fader});
    EXPECT_EQ(g_pCurrentWndMan, nullptr);
    EXPECT_EQ(Titles(contents), (std::vector<std::string>{"Fader", "GrTrim"}));
    ASSERT_EQ(fader.GetViews().size(), 2u);
    EXPECT_EQ(ViewAt(contents, 0)->GetManager(), &fader);
    EXPECT_EQ(ViewAt(contents, 1)->GetManager(), &fader);
    EXPECT_TRUE(contents->GetContainer()->isVisible());
    EXPECT_EQ(contents->GetContainer()->GetActivePageIndex(), 0);
    EXPECT_EQ(ViewAt(contents, 0)->initialUpdates, 1);
    EXPECT_EQ(ViewAt(contents, 1)->initialUpdates, 1);

    // A second opening while the pages are up is refused by the manager itself.
    EXPECT_FALSE(fader.CreateTabPages(bar));
    EXPECT_EQ(contents->GetContainer()->GetPageCount(), 2);

    // Another block replaces the pages; the old views leave their manager.
    OpenEditors(bar, {&trim});
    EXPECT_TRUE(fader.GetViews().empty());
    EXPECT_EQ(Titles(contents), (std::vector<std::string>{"Trim"}));
    EXPECT_EQ(ViewAt(contents, 0)->GetManager(), &trim);

    // And the first block comes back with fresh views.
    OpenEditors(bar, {&fader});
    EXPECT_TRUE(trim.GetViews().empty());
    EXPECT_EQ(fader.GetViews().size(), 2u);
    EXPECT_EQ(fader.SendToViews(UM_VALUESCHANGED, 0, 0), 0);
}

// Even though the bar remembers page 1 across RemoveAllTabs, ShowBar(1) activates page 0 and
// resets the remembered index to 0.
TEST_F(TabBarTest, ShowingTheBarAlwaysStartsOnTheFirstPage)
{
    CTestMan fader("Fader", true);
    CTabViewBar* bar = m_frame->GetContentsBar();
    OpenEditors(bar, {&fader});
    ASSERT_TRUE(bar->GetContainer()->ActivatePage(1));

    bar->ShowBar(0);
    EXPECT_FALSE(bar->GetContainer()->isVisible());
    bar->RemoveAllTabs();
    EXPECT_EQ(bar->GetRememberedPageIndex(), 1) << "the active page is remembered";
    fader.SetTabIndex(0);
    fader.CreateTabPages(bar);
    bar->ShowBar(1);
    EXPECT_EQ(bar->GetContainer()->GetActivePageIndex(), 0);
    EXPECT_EQ(bar->GetRememberedPageIndex(), 0);
}

// The 3000x3000 form makes page 0 scrollable, so a scroll position of 120 is possible and can be
// checked after the page is hidden and shown again.
TEST_F(TabBarTest, SwitchingPagesKeepsEachPageAndItsScrollPosition)
{
    CTestMan first("First", true);
    CTabViewBar* bar = m_frame->GetContentsBar();
    OpenEditors(bar, {&first});
    CTestView* page0 = ViewAt(bar, 0);
    auto* form = new QWidget;
    form->setMinimumSize(3000, 3000);
    page0->setWidget(form);
    // Lets pending events for the new content run before the scroll bar's value is set.
    QCoreApplication::processEvents();
    page0->verticalScrollBar()->setValue(120);

    ASSERT_TRUE(bar->GetContainer()->ActivatePage(1));
    EXPECT_FALSE(page0->isVisible());
    EXPECT_TRUE(ViewAt(bar, 1)->isVisible());
    // ActivatePage accepts the index already active and refuses 2 and -1, which lie outside a
    // two-page container, leaving page 1 active.
    EXPECT_TRUE(bar->GetContainer()->ActivatePage(1)) << "the active page again";
    EXPECT_FALSE(bar->GetContainer()->ActivatePage(2));
    EXPECT_FALSE(bar->GetContainer()->ActivatePage(-1));
    EXPECT_EQ(bar->GetContainer()->GetActivePageIndex(), 1);

    ASSERT_TRUE(bar->GetContainer()->ActivatePage(0));
    EXPECT_TRUE(page0->isVisible());
    EXPECT_EQ(page0->verticalScrollBar()->value(), 120);
    CTabViewPageBase* asPage = CTabViewPageBase::FromWidget(page0);
    ASSERT_NE(asPage, nullptr);
    EXPECT_EQ(asPage->GetSavedScrollPos(Qt::Vertical), 120);
    EXPECT_EQ(asPage->GetContainer(), bar->GetContainer());
}

// A left click must move the keyboard to the page it shows; the wheel and a right click must
// change neither the page nor the focus.
TEST_F(TabBarTest, AClickedTabGivesItsPageTheKeyboardAndTheWheelTurnsNoPage)
{
    CTestMan fader("Fader", true);
    CTabViewBar* bar = m_frame->GetContentsBar();
    OpenEditors(bar, {&fader});
    // Makes the frame the active window, without which the focus checks below could not succeed.
    QApplication::setActiveWindow(m_frame.get());
    QWidget* pane = m_frame->GetSplitter()->GetPane(0);
    pane->setFocusPolicy(Qt::StrongFocus);
    pane->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(pane->hasFocus()) << "the diagram had the keyboard";

    QTabBar* tabs = bar->GetContainer()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    EXPECT_EQ(bar->GetContainer()->GetActivePageIndex(), 1);
    QWidget* focus = QApplication::focusWidget();
    // The focus may land on a child of the view rather than on the view itself, so either counts.
    EXPECT_TRUE(focus == ViewAt(bar, 1) || ViewAt(bar, 1)->isAncestorOf(focus)) << "the page shown takes the keyboard";

    pane->setFocus();
    QWheelEvent wheel(QPointF(tabs->tabRect(0).center()), QPointF(tabs->mapToGlobal(tabs->tabRect(0).center())), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // One wheel notch (angle delta 120) sent straight to the tab bar over tab 0; the active page
    // must stay 1.
    QApplication::sendEvent(tabs, &wheel);
    EXPECT_EQ(bar->GetContainer()->GetActivePageIndex(), 1) << "the wheel over the tabs turns no page";
    EXPECT_TRUE(pane->hasFocus());

    // A right click chooses no page.
    QTest::mouseClick(tabs, Qt::RightButton, Qt::NoModifier, tabs->tabRect(0).center());
    EXPECT_TRUE(pane->hasFocus());
}

// RemoveTab answers 0 and changes nothing for any index outside 0..1, here 2, -1 and 99; a valid
// index answers 1 and removes only that page and its view.
TEST_F(TabBarTest, RemovingOneTabDropsOnlyThatView)
{
    CTestMan total("Output Response", false);
    CTestMan xover("Xover Response", false);
    CTabViewBar* bar = m_frame->GetResponseBar();
    OpenEditors(bar, {&total, &xover});
    ASSERT_EQ(bar->GetContainer()->GetPageCount(), 2);

    struct Case { int index; int answer; };
    for (Case c : {Case{2, 0}, Case{-1, 0}, Case{99, 0}}) {
        EXPECT_EQ(bar->RemoveTab(c.index), c.answer) << c.index;
        EXPECT_EQ(bar->GetContainer()->GetPageCount(), 2);
    }
    EXPECT_EQ(bar->SendMessage(UM_REMOVETAB, 1, 0), 1);
    EXPECT_EQ(Titles(bar), (std::vector<std::string>{"Output Response"}));
    EXPECT_TRUE(xover.GetViews().empty());
    EXPECT_EQ(total.GetViews().size(), 1u) << "the first page's manager keeps its view";

    // The crossover page comes back behind the page that stayed.
    xover.SetTabIndex(1);
    EXPECT_TRUE(xover.CreateTabPages(bar));
    EXPECT_EQ(Titles(bar), (std::vector<std::string>{"Output Response", "Xover Response"}));
    EXPECT_EQ(ViewAt(bar, 1)->GetManager(), &xover);
}

// Only the page whose index a manager's tab index names gets an initial update. "Second" names
// index 0, so "First"'s page gets its second update while the page "Second" added gets none; index
// 7 names no page, so no page gets one.
TEST_F(TabBarTest, InitialUpdateGoesToThePageAtTheRequestedIndex)
{
    CTabViewBar* bar = m_frame->GetContentsBar();
    CTestMan first("First", false);
    CTestMan second("Second", false);
    first.CreateTabPages(bar);
    second.SetTabIndex(0); // names the page that is there already, not the new one
    second.CreateTabPages(bar);
    EXPECT_EQ(ViewAt(bar, 0)->initialUpdates, 2);
    EXPECT_EQ(ViewAt(bar, 1)->initialUpdates, 0);

    CTestMan third("Third", false);
    third.SetTabIndex(7); // no page there: nobody gets it
    third.CreateTabPages(bar);
    EXPECT_EQ(ViewAt(bar, 2)->initialUpdates, 0);
}

// Each UM_ message must do what the matching direct call does; a null request pointer in UM_ADDTAB
// adds no page.
TEST_F(TabBarTest, MessagesReachTheSameOperations)
{
    CTabViewBar* bar = m_frame->GetContentsBar();
    ViewOpenRequest request;
    request.viewClass = "CTestTabView";
    request.title = "By Message";
    EXPECT_EQ(bar->SendMessage(UM_ADDTAB, 0, reinterpret_cast<std::intptr_t>(&request)), 0);
    EXPECT_EQ(bar->SendMessage(UM_ADDTAB, 0, 0), 0) << "no request, no page";
    ASSERT_EQ(bar->GetContainer()->GetPageCount(), 1);
    EXPECT_EQ(ViewAt(bar, 0)->GetManager(), nullptr) << "opened without a manager";
    bar->SendMessage(UM_SHOWBAR, 0, 0);
    EXPECT_FALSE(bar->GetContainer()->isVisible());
    bar->SendMessage(UM_SHOWBAR, 1, 0);
    EXPECT_TRUE(bar->GetContainer()->isVisible());
    bar->SendMessage(UM_REMOVEALLTABS, 0, 0);
    EXPECT_EQ(bar->GetContainer()->GetPageCount(), 0);
    // With no pages left, showing the bar leaves the active index at -1.
    bar->SendMessage(UM_SHOWBAR, 1, 0); // nothing to activate
    EXPECT_EQ(bar->GetContainer()->GetActivePageIndex(), -1);
}

// A view class nobody registered still lets CreateTabPages report TRUE, but no page or view
// appears and the global manager pointer is cleared.
TEST_F(TabBarTest, UnknownViewClassOpensNothing)
{
    CTestMan broken("Broken", false);
    broken.SetViewClass("CNotRegisteredTabView");
    CTabViewBar* bar = m_frame->GetContentsBar();
    EXPECT_TRUE(broken.CreateTabPages(bar));
    EXPECT_EQ(bar->GetContainer()->GetPageCount(), 0);
    EXPECT_TRUE(broken.GetViews().empty());
    EXPECT_EQ(g_pCurrentWndMan, nullptr);
}

// Destroying a manager takes all its pages out of the bar at once, while the widgets are only
// deleted later through deferred deletion.
TEST_F(TabBarTest, PagesCloseWhenTheirManagerGoes)
{
    auto manager = std::make_unique<CTestMan>("Gone", true);
    CTabViewBar* bar = m_frame->GetContentsBar();
    OpenEditors(bar, {manager.get()});
    const QPointer<QWidget> main = ViewAt(bar, 0);
    const QPointer<QWidget> second = ViewAt(bar, 1);
    manager.reset();
    EXPECT_EQ(bar->GetContainer()->GetPageCount(), 0) << "both pages left the bar at once";
    // The view still exists here because deletion is deferred; it is only hidden.
    EXPECT_FALSE(main->isVisible());
    // Runs the pending deferred deletions so the QPointers can show both views are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isNull());
    EXPECT_TRUE(second.isNull());
}

// barShown carries true for Show and false for Hide, once per call.
TEST_F(TabBarTest, BarsReportWhenTheyAreShownOrHidden)
{
    CTabViewBar* bar = m_frame->GetResponseBar();
    QSignalSpy spy(bar, &CTabViewBar::barShown);
    bar->Show();
    EXPECT_TRUE(bar->IsVisible());
    bar->Hide();
    EXPECT_FALSE(bar->IsVisible());
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(spy.at(1).at(0).toBool());
}

// A second split is refused at two rows, and the last remaining row cannot be deleted.
TEST_F(TabBarTest, SplitterHoldsAtMostTwoPanesAndRoutesCommandsToThem)
{
    CMiraSplitterWnd* splitter = m_frame->GetSplitter();
    ASSERT_EQ(splitter->GetRowCount(), 1);
    EXPECT_TRUE(splitter->SplitRow());
    EXPECT_FALSE(splitter->SplitRow());
    ASSERT_EQ(splitter->GetRowCount(), 2);

    // Pane 0 handles command 1000, pane 1 command 1001; the sub-frame handles none itself.
    auto* top = static_cast<CommandPane*>(splitter->GetPane(0));
    auto* bottom = static_cast<CommandPane*>(splitter->GetPane(1));
    // Command 1001 goes to the top pane first, which records it without handling it, then to the
    // bottom pane, which handles it. Command 1000 stops at the top pane, so the bottom pane's list
    // does not grow, and 4242 is handled by neither.
    EXPECT_TRUE(m_frame->OnCmdMsg(1001));
    EXPECT_EQ(top->received, std::vector<int>{1001});
    EXPECT_EQ(bottom->received, std::vector<int>{1001});
    EXPECT_TRUE(m_frame->OnCmdMsg(1000));
    EXPECT_EQ(bottom->received, std::vector<int>{1001}) << "routing ends at the first pane that handles it";
    EXPECT_FALSE(m_frame->OnCmdMsg(4242));

    splitter->SetActivePane(1);
    int row = -1;
    // The row of the active pane comes back through the pointer argument.
    EXPECT_EQ(splitter->GetActivePane(&row), bottom);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(m_frame->SendMessage(UM_INVALIDATEPANES, 0, 0), 0);

    EXPECT_TRUE(splitter->DeleteRow(1));
    EXPECT_FALSE(splitter->DeleteRow(0)) << "the last pane stays";
    EXPECT_EQ(splitter->GetRowCount(), 1);
}

// Pages added to the unit bar answer GetContainer(false) with nullptr, unlike the editor pages
// whose container is checked earlier.
TEST_F(TabBarTest, UnitBarPagesAreNoEditorPages)
{
    C3DTabViewBar unitBar;
    EXPECT_EQ(unitBar.AddUnitPages(nullptr), 0) << "no unit views registered in this test";
    ViewOpenRequest request;
    request.viewClass = "CTestTabView";
    request.title = "Unit List";
    ASSERT_TRUE(unitBar.AddViewPage(request));
    request.viewClass = "CNotRegisteredTabView";
    // An unregistered class adds no page, so the unit bar keeps exactly one tab.
    EXPECT_FALSE(unitBar.AddViewPage(request));
    ASSERT_EQ(unitBar.GetContainer()->count(), 1);
    EXPECT_EQ(unitBar.GetContainer()->tabText(0), QStringLiteral("Unit List"));
    CTabViewPageBase* page = CTabViewPageBase::FromWidget(unitBar.GetContainer()->widget(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetContainer(false), nullptr) << "the unit bar's pages behave as plain views";
}

TEST_F(TabBarTest, TheUnitBarsClickedTabTakesTheKeyboardAndTheWheelTurnsNoPage)
{
    auto* unitBar = new C3DTabViewBar(m_frame.get());
    m_frame->addDockWidget(Qt::LeftDockWidgetArea, unitBar);
    unitBar->AddUnitPages(new QWidget, new QWidget);
    unitBar->show();
    QApplication::setActiveWindow(m_frame.get());
    QWidget* pane = m_frame->GetSplitter()->GetPane(0);
    pane->setFocusPolicy(Qt::StrongFocus);
    pane->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(pane->hasFocus());

    QTabBar* tabs = unitBar->GetContainer()->tabBar();
    QWheelEvent wheel(QPointF(tabs->tabRect(0).center()), QPointF(tabs->mapToGlobal(tabs->tabRect(0).center())), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // One notch of delta -120 over the first tab must leave the unit bar on page 0.
    QApplication::sendEvent(tabs, &wheel);
    EXPECT_EQ(unitBar->GetContainer()->currentIndex(), 0) << "the wheel over the tabs turns no page";

    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    EXPECT_EQ(unitBar->GetContainer()->currentIndex(), 1);
    // Unlike the editor bars, the unit bar keeps the keyboard on the tab row itself, and the
    // diagram pane loses it.
    EXPECT_FALSE(pane->hasFocus()) << "the diagram's arrows do not walk on behind the unit bar";
    EXPECT_TRUE(tabs->hasFocus());
}

// In a 320-pixel frame the four long titles cannot sit side by side. With the last page and then
// the first page active, no tab may be narrower than its title's text advance, and the active tab
// must lie wholly inside the row.
TEST_F(TabBarTest, ANarrowBarKeepsEveryTitleWholeAndScrollsItsTabs)
{
    // Titles as long as the editors' own; the bar far too narrow for all of them side by side.
    CTestMan matrix("Matrix Mixer Crosspoints", false);
    CTestMan compressor("Compressor / Leveler", false);
    CTestMan equaliser("Parametric Equalizer", false);
    CTestMan delay("Output Delay Time", false);
    CTabViewBar* bar = m_frame->GetContentsBar();
    m_frame->resize(320, 400);
    OpenEditors(bar, {&matrix, &compressor, &equaliser, &delay});
    QCoreApplication::processEvents();

    CMiraTabViewContainer* container = bar->GetContainer();
    QTabBar* tabs = container->tabBar();
    const QFontMetrics metrics(tabs->font());
    for (int last : {3, 0}) {
        ASSERT_TRUE(container->ActivatePage(last));
        QCoreApplication::processEvents();
        for (int i = 0; i < container->count(); ++i) {
            const QString title = container->tabText(i);
            EXPECT_GE(tabs->tabRect(i).width(), metrics.horizontalAdvance(title)) << title.toStdString();
        }
        // The active tab is scrolled into the strip, whole.
        const QRect active = tabs->tabRect(last);
        EXPECT_GE(active.left(), 0) << last;
        EXPECT_LE(active.right(), tabs->width()) << last;
    }
}

TEST_F(TabBarTest, ATabScrolledIntoTheRowLeavesPartOfItsNeighbourShowing)
{
    // Five editors whose tabs are each wider than half the row: every tab activated below lies
    // partly or wholly outside the row first.
    CTestMan pages[] = {{"Input Parametric Equalizer", false}, {"Matrix Mixer Crosspoints", false},
                        {"Compressor and Leveler", false},     {"Output Delay Time Setting", false},
                        {"Output Parametric Equalizer", false}};
    CTabViewBar* bar = m_frame->GetContentsBar();
    m_frame->resize(360, 400);
    OpenEditors(bar, {&pages[0], &pages[1], &pages[2], &pages[3], &pages[4]});
    QCoreApplication::processEvents();
    CMiraTabViewContainer* container = bar->GetContainer();
    QTabBar* tabs = container->tabBar();
    // The tab area ends where the row's scroll buttons start.
    int areaRight = tabs->width();
    for (const QWidget* button : tabs->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (button->isVisible())
            areaRight = std::min(areaRight, button->x());
    ASSERT_LT(areaRight, tabs->width()) << "the row scrolls";
    // The margin is 20 pixels unless the area is narrower than 40; an area 30 wide would give 15.
    const int margin = std::min(20, areaRight / 2);
    for (int i = 0; i < container->count(); ++i)
        ASSERT_GT(tabs->tabRect(i).width(), areaRight / 2);

    // Where the activated tab stands: flush with the edge it came in by, less the margin unless
    // it is the first or the last tab.
    enum Edge { Left, Right };
    // Starting on tab 0, each step activates a tab that lies at least partly outside the row. A
    // tab coming in from the right ends margin short of the area's right end, and one coming in
    // from the left starts margin in from the left edge; the last tab ends flush at the right and
    // the first starts flush at the left.
    const struct {
        int index;
        Edge edge;
        int at;
    } steps[] = {
        {2, Right, areaRight - margin}, // from the right: part of the fourth tab shows
        {4, Right, areaRight},          // the last tab: nothing beyond it
        {1, Left, margin},              // from the left: part of the first tab shows
        {0, Left, 0},                   // the first tab
        {3, Right, areaRight - margin},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(container->ActivatePage(step.index));
        QCoreApplication::processEvents();
        const QRect tab = tabs->tabRect(step.index);
        if (step.edge == Right)
            EXPECT_EQ(tab.right() + 1, step.at) << "tab " << step.index;
        else
            EXPECT_EQ(tab.left(), step.at) << "tab " << step.index;
    }

    // Clicked by the row's edge, where only its beginning shows, the second tab is the one
    // activated, though the tabs scroll under the pointer as it comes in.
    ASSERT_TRUE(container->ActivatePage(0));
    QCoreApplication::processEvents();
    // Three pixels inside the end of the tab area, where with tab 0 active only the start of tab 1
    // shows.
    const QPoint byTheEdge(areaRight - 3, tabs->height() / 2);
    ASSERT_EQ(tabs->tabAt(byTheEdge), 1);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, byTheEdge);
    EXPECT_EQ(container->currentIndex(), 1);
    // The click must activate tab 1 even though the row scrolls under the pointer, and tab 1 then
    // stands as any tab coming in from the right does.
    EXPECT_EQ(tabs->tabRect(1).right() + 1, areaRight - margin);
}

// A floating unit bar squeezed to 40 pixels must still keep both tabs inside the tab row and their
// right ends inside the bar, whichever tab is active.
TEST_F(TabBarTest, TheUnitBarShowsBothItsTabsWholeHoweverNarrowItIsMade)
{
    auto* unitBar = new C3DTabViewBar(m_frame.get());
    m_frame->addDockWidget(Qt::LeftDockWidgetArea, unitBar);
    unitBar->AddUnitPages(new QWidget, new QWidget);
    unitBar->setFloating(true);
    unitBar->show();
    unitBar->resize(40, 300);
    QCoreApplication::processEvents();
    QTabBar* tabs = unitBar->GetContainer()->tabBar();
    for (int active : {1, 0}) {
        unitBar->GetContainer()->setCurrentIndex(active);
        QCoreApplication::processEvents();
        for (int i = 0; i < 2; ++i) {
            const QRect tab = tabs->tabRect(i);
            EXPECT_TRUE(tabs->rect().contains(tab)) << "tab " << i << " with tab " << active << " active";
            // Maps the tab's top right corner into the dock widget's coordinates, so the check is
            // against the bar's own width and not just the tab row's.
            EXPECT_LT(tabs->mapTo(unitBar, tab.topRight()).x(), unitBar->width()) << i;
        }
    }
}

// The page's top left corner within its bar shows where the title is: x greater than 0 with y 0
// means a title down the side, y greater than 0 with x 0 means a title on top.
TEST_F(TabBarTest, AlongTheBottomEdgeABarsTitleRunsDownItsSide)
{
    CTabViewBar* contents = m_frame->GetContentsBar();
    CTabViewBar* response = m_frame->GetResponseBar();
    response->Show();
    QCoreApplication::processEvents();
    // Where the page starts within its bar: right of a title down its side, below one on top.
    const auto pageAt = [](CTabViewBar* bar) { return bar->GetContainer()->geometry().topLeft(); };
    EXPECT_EQ(pageAt(contents).y(), 0) << "the editors' pages take the bar's whole height";
    EXPECT_GT(pageAt(contents).x(), 0);
    EXPECT_GT(pageAt(response).y(), 0) << "beside the diagram the title heads the bar";
    EXPECT_EQ(pageAt(response).x(), 0);

    // Moving the response bar to the bottom area must turn its title onto its side, as the
    // contents bar's is.
    m_frame->addDockWidget(Qt::BottomDockWidgetArea, response);
    QCoreApplication::processEvents();
    EXPECT_EQ(pageAt(response).y(), 0) << "beside the editors";
    EXPECT_GT(pageAt(response).x(), 0);

    // Floating, the title heads the bar again, and goes down its side once it docks.
    contents->setFloating(true);
    // A floating bar loses the vertical title bar feature, and docking again brings the side title
    // back.
    EXPECT_FALSE(contents->features().testFlag(QDockWidget::DockWidgetVerticalTitleBar));
    contents->setFloating(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(pageAt(contents).y(), 0);
}
