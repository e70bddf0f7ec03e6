/*
 * Registers seven dynamics editor page types with the view registry, each under a key spelled
 * exactly as its class name.
 */
#include "DynamicsViews.h"

#include "CAutomixStripView.h"
#include "CCGView2.h"
#include "CDynTableView.h"
#include "CViewRegistry.h"

void RegisterDynamicsViews()
{
    CViewRegistry::RegisterPage<CCGTabView2>("CCGTabView2");
    CViewRegistry::RegisterPage<CCGTabView>("CCGTabView");
    CViewRegistry::RegisterPage<CLVTabView>("CLVTabView");
    CViewRegistry::RegisterPage<CAutomixTabView>("CAutomixTabView");
    CViewRegistry::RegisterPage<CAutomixAllTabView>("CAutomixAllTabView");
    CViewRegistry::RegisterPage<CAutomixDucTabView>("CAutomixDucTabView");
    CViewRegistry::RegisterPage<CAutomixNOMTabView>("CAutomixNOMTabView");
}
