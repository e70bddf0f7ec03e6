/*
 * Registers the crossover editor's page class with the view registry under its name.
 */
#include "XoverViews.h"

#include "CViewRegistry.h"
#include "CXoverTabView.h"

void RegisterXoverViews()
{
    CViewRegistry::RegisterPage<CXoverTabView>("CXoverTabView");
}
