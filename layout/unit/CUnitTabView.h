#pragma once
#include "CTabViewPage.h"
#include "CUnitView.h"

// The unit view as a page of the unit bar.
class CUnitTabView : public CTabViewPage<CUnitView>
{
public:
    using CTabViewPage::CTabViewPage;
};
