#pragma once
// The response view as a page of the "Response View" bar.
#include "CResponseView.h"
#include "CTabViewPage.h"

class CResponseTabView : public CTabViewPage<CResponseView> {
public:
    using CTabViewPage::CTabViewPage;
};
