/*
 * Enters both delay tab pages in the view registry, each keyed by its class name.
 */
#include "DelayViews.h"

#include "CDelayView.h"
#include "CShortDelayView.h"
#include "CViewRegistry.h"

void RegisterDelayViews()
{
    CViewRegistry::RegisterPage<CDelayTabView>("CDelayTabView");
    CViewRegistry::RegisterPage<CShortDelayTabView>("CShortDelayTabView");
}
