#pragma once
// The output response view as a page of the "Response View" bar.
#include "CTabViewPage.h"
#include "CTotalRespView.h"

class CTotalRespTabView : public CTabViewPage<CTotalRespView> {
public:
    using CTabViewPage::CTabViewPage;
};
