/*
 * Registers the two response pages with the view registry, each under its class name as the
 * string.
 */
#include "ResponseViews.h"

#include "CResponseTabView.h"
#include "CTotalRespTabView.h"
#include "CViewRegistry.h"

void RegisterResponseViews()
{
    CViewRegistry::RegisterPage<CResponseTabView>("CResponseTabView");
    CViewRegistry::RegisterPage<CTotalRespTabView>("CTotalRespTabView");
}
