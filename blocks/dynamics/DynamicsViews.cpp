#include "DynamicsViews.h"

#include "CCGView2.h"
#include "CDynTableView.h"
#include "CViewRegistry.h"

void RegisterDynamicsViews()
{
    CViewRegistry::RegisterPage<CCGTabView2>("CCGTabView2");
    CViewRegistry::RegisterPage<CCGTabView>("CCGTabView");
    CViewRegistry::RegisterPage<CLVTabView>("CLVTabView");
}
