/*
 * Tests the registry that creates pages by view class name, CTabViewPage and its base, and how a
 * CBlockView attaches to a CWndMan. The page tests cover page kind, container lookup, initial
 * update and kept scroll positions. A view attaches to the CWndMan that g_pCurrentWndMan names
 * while the view is constructed. CountingView counts initial updates and answers each message with
 * wParam + 1, so a test can see which calls reached the wrapped view.
 */
#include "CBlockView.h"
#include "CTabViewPage.h"
#include "CViewRegistry.h"
#include "CWndMan.h"
#include "UserMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CountingView : public CBlockView
{
public:
    using CBlockView::CBlockView;
    void OnInitialUpdate() override { ++initialUpdates; }
    int initialUpdates = 0;

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) override
    {
        lastMessage = message;
        // The reply wParam + 1 lets a test tell this view's answer apart; for example, wParam 4
        // gives 5 in the SendToViews test below.
        return static_cast<std::intptr_t>(wParam) + 1;
    }

public:
    unsigned lastMessage = 0;
};

class CCountingTabView : public CTabViewPage<CountingView>
{
public:
    using CTabViewPage::CTabViewPage;
};

// Wraps plain Qt controls, so a test can check how the page kind depends on the wrapped type.
template <class TControl>
class ControlPage : public CTabViewPage<TControl>
{
public:
    using CTabViewPage<TControl>::CTabViewPage;
};

// A form larger than any page, so the page has something to scroll.
CCountingTabView* MakeScrollPage(QWidget* parent)
{
    // The page is created with parent as its Qt parent, which deletes it.
    auto* page = new CCountingTabView(parent);
    auto* form = new QLabel(QStringLiteral("form"));
    // A 2000-pixel minimum against a 200 x 150 page makes both scroll bars' ranges much larger
    // than the page.
    form->setMinimumSize(2000, 2000);
    page->setWidget(form);
    page->resize(200, 150);
    return page;
}

} // namespace

TEST(ViewRegistry, RegistersEachNameOnceAndCreatesByName)
{
    const std::string name = "CRegistryProbeTabView";
    // An empty name and a null factory are both refused.
    EXPECT_FALSE(CViewRegistry::Register("", [](const ViewOpenRequest&, QWidget*) -> QWidget* { return nullptr; }));
    EXPECT_FALSE(CViewRegistry::Register(name, nullptr));
    ASSERT_TRUE(CViewRegistry::RegisterPage<CCountingTabView>(name));
    // A second registration under the same name returns false and keeps the first factory.
    EXPECT_FALSE(CViewRegistry::RegisterPage<CCountingTabView>(name)) << "the first registration stays";
    EXPECT_TRUE(CViewRegistry::IsRegistered(name));

    QWidget parent;
    ViewOpenRequest request;
    request.viewClass = name;
    QWidget* view = CViewRegistry::CreateView(request, &parent);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), &parent);
    EXPECT_NE(dynamic_cast<CCountingTabView*>(view), nullptr);

    request.viewClass = "CNoSuchTabView";
    EXPECT_EQ(CViewRegistry::CreateView(request, &parent), nullptr);
    // The registry is shared by every test, so the probe name is taken out again; a second
    // Unregister then returns false.
    EXPECT_TRUE(CViewRegistry::Unregister(name));
    EXPECT_FALSE(CViewRegistry::IsRegistered(name));
    EXPECT_FALSE(CViewRegistry::Unregister(name));
}

TEST(TabViewPage, KindOfPageFollowsTheWrappedView)
{
    CCountingTabView form;
    ControlPage<QTreeWidget> tree;
    ControlPage<QListWidget> listBox;
    ControlPage<QLineEdit> edit;
    EXPECT_FALSE(form.IsControlPage());
    EXPECT_FALSE(form.IsEditPage());
    // A tree is a control page but not an edit page, while a list and a line edit are both.
    EXPECT_TRUE(tree.IsControlPage());
    EXPECT_FALSE(tree.IsEditPage());
    EXPECT_TRUE(listBox.IsControlPage());
    EXPECT_TRUE(listBox.IsEditPage());
    EXPECT_TRUE(edit.IsControlPage());
    EXPECT_TRUE(edit.IsEditPage());
}

TEST(TabViewPage, FindsOnlyAMarkedContainerAndOnlyWhileActive)
{
    QTabWidget container;
    // Only a container marked with MarkContainer is found; plainTabs below is the unmarked case.
    CTabViewPageBase::MarkContainer(&container);
    auto* first = new CCountingTabView;
    auto* second = new CCountingTabView;
    container.addTab(first, QStringLiteral("one"));
    container.addTab(second, QStringLiteral("two"));
    container.setCurrentIndex(0);

    EXPECT_EQ(first->GetContainer(), &container);
    EXPECT_EQ(second->GetContainer(), nullptr) << "not the active page";
    // Passing false drops the condition that the page must be the active one.
    EXPECT_EQ(second->GetContainer(false), &container);
    container.setCurrentIndex(1);
    EXPECT_EQ(first->GetContainer(), nullptr);
    EXPECT_EQ(second->GetContainer(), &container);

    QTabWidget plainTabs; // the unit bar's tab widget carries no mark
    auto* unmarked = new CCountingTabView;
    plainTabs.addTab(unmarked, QStringLiteral("unit list"));
    EXPECT_EQ(unmarked->GetContainer(), nullptr);
    EXPECT_EQ(unmarked->GetContainer(false), nullptr);

    CCountingTabView loose;
    EXPECT_EQ(loose.GetContainer(false), nullptr);
    // FromWidget gives the page for a page widget and null for any other widget.
    EXPECT_EQ(CTabViewPageBase::FromWidget(first), first);
    QWidget notAPage;
    EXPECT_EQ(CTabViewPageBase::FromWidget(&notAPage), nullptr);
}

TEST(TabViewPage, InitialUpdateReachesTheWrappedView)
{
    CCountingTabView page;
    CTabViewPageBase* asPage = &page;
    asPage->OnInitialUpdate();
    EXPECT_EQ(page.initialUpdates, 1);

    // This call must only return: a page whose wrapped view has no initial update of its own has
    // nothing to check afterwards.
    ControlPage<QTreeWidget> tree; // a view without an initial update of its own
    CTabViewPageBase* treePage = &tree;
    treePage->OnInitialUpdate();
}

TEST(TabViewPage, ScrollPositionsAreKeptWhenAScrollEnds)
{
    QWidget host;
    CCountingTabView* page = MakeScrollPage(&host);
    host.resize(200, 150);
    host.show();
    QScrollBar* vertical = page->verticalScrollBar();
    QScrollBar* horizontal = page->horizontalScrollBar();
    // Makes sure the form overflows the page before scroll values are set.
    ASSERT_GT(vertical->maximum(), 100);

    vertical->setValue(40); // an arrow or a page step ends at once
    EXPECT_EQ(page->GetSavedScrollPos(Qt::Vertical), 40);
    EXPECT_FALSE(page->IsScrolling());

    // setSliderDown(true) stands in for the user's drag; the saved position waits until it is set
    // back to false.
    horizontal->setSliderDown(true); // the user takes the thumb
    EXPECT_TRUE(page->IsScrolling());
    horizontal->setValue(70);
    EXPECT_EQ(horizontal->value(), 70) << "the view follows the thumb at once";
    EXPECT_EQ(page->GetSavedScrollPos(Qt::Horizontal), 0) << "kept only when the drag ends";
    horizontal->setSliderDown(false);
    EXPECT_FALSE(page->IsScrolling());
    EXPECT_EQ(page->GetSavedScrollPos(Qt::Horizontal), 70);
    EXPECT_EQ(page->GetSavedScrollPos(Qt::Vertical), 40);
}

TEST(BlockView, FindsTheManagerBeingOpenedAndLeavesItWhenDestroyed)
{
    CWndMan manager(nullptr);
    std::unique_ptr<CCountingTabView> stray(new CCountingTabView);
    EXPECT_EQ(stray->GetManager(), nullptr) << "created outside an opening";
    EXPECT_TRUE(manager.GetViews().empty());

    // A view takes the manager that g_pCurrentWndMan names at construction; clearing it right
    // after keeps views created later from attaching to this manager.
    g_pCurrentWndMan = &manager;
    auto page = std::make_unique<CCountingTabView>();
    g_pCurrentWndMan = nullptr;
    EXPECT_EQ(page->GetManager(), &manager);
    ASSERT_EQ(manager.GetViews().size(), 1u);

    // With one view attached, SendToViews returns that view's answer: CountingView's wParam + 1,
    // so 4 gives 5.
    EXPECT_EQ(manager.SendToViews(UM_VALUESCHANGED, 4, 0), 5);
    EXPECT_EQ(page->lastMessage, UM_VALUESCHANGED);

    // Destroying the view takes it out of the manager's list.
    page.reset();
    EXPECT_TRUE(manager.GetViews().empty());
}

TEST(BlockView, OutlivesItsManagerSafely)
{
    auto manager = std::make_unique<CWndMan>(nullptr);
    g_pCurrentWndMan = manager.get();
    CCountingTabView page;
    g_pCurrentWndMan = nullptr;
    manager.reset(); // the unit drops its managers while the editor is still open
    // GetManager gives null once the manager has been destroyed before the view.
    EXPECT_EQ(page.GetManager(), nullptr);
}
