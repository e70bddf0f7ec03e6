#pragma once
// The feedback suppressor's view as a page of the "Contents View" bar.
#include "CFBSView.h"
#include "CTabViewPage.h"

class CFBSTabView : public CTabViewPage<CFBSView> {
public:
    using CTabViewPage::CTabViewPage;
};
