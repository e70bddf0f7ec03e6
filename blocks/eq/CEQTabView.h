#pragma once
// The equaliser editor as a page of the "Contents View" bar.
#include "CEQView.h"
#include "CTabViewPage.h"

class CEQTabView : public CTabViewPage<CEQView> {
public:
    using CTabViewPage::CTabViewPage;
};
