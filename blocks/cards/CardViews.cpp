/*
 * Enters each of the four card tab pages in the view registry, keyed by a string that matches its
 * class name.
 */
#include "CardViews.h"

#include "CMod2ch167View.h"
#include "CMod2chView.h"
#include "CMod4ch245View.h"
#include "CMod4chView.h"
#include "CViewRegistry.h"

void RegisterCardViews()
{
    CViewRegistry::RegisterPage<CMod2ch167TabView>("CMod2ch167TabView");
    CViewRegistry::RegisterPage<CMod2chTabView>("CMod2chTabView");
    CViewRegistry::RegisterPage<CMod4chTabView>("CMod4chTabView");
    CViewRegistry::RegisterPage<CMod4ch245TabView>("CMod4ch245TabView");
}
