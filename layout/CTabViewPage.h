#pragma once
#include "CTabViewPageBase.h"

#include <utility>

// Turns a view class into a page of an editor tab bar. For a view CxxView the page class is
// CxxTabView, declared as
//     class CxxTabView : public CTabViewPage<CxxView> { public: using CTabViewPage::CTabViewPage; };
// and registered with the view registry under "CxxTabView", the name its manager asks for.
// The page keeps the view's own sizing and scrolling; what it adds is in CTabViewPageBase.
template <class TView>
class CTabViewPage : public TView, public CTabViewPageBase
{
public:
    template <class... Args>
    explicit CTabViewPage(Args&&... args) : TView(std::forward<Args>(args)...)
    {
        InitPage(this);
    }

    void OnInitialUpdate() override
    {
        if constexpr (requires(TView& view) { view.OnInitialUpdate(); })
            TView::OnInitialUpdate();
    }
};
