#pragma once
// The crossover editor as a page of the "Contents View" bar.
#include "CTabViewPage.h"
#include "CXoverView.h"

class CXoverTabView : public CTabViewPage<CXoverView> {
public:
    using CTabViewPage::CTabViewPage;
};
