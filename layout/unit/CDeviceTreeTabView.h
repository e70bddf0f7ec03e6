#pragma once
#include "CDeviceTreeView.h"
#include "CTabViewPage.h"

// The unit tree as a page of the unit bar.
class CDeviceTreeTabView : public CTabViewPage<CDeviceTreeView>
{
public:
    using CTabViewPage::CTabViewPage;
};
