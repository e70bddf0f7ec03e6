/*
 * Registers the equaliser and feedback suppressor tab pages under their class names.
 */
#include "EQViews.h"

#include "CEQTabView.h"
#include "CFBSTabView.h"
#include "CViewRegistry.h"

void RegisterEQViews()
{
    CViewRegistry::RegisterPage<CEQTabView>("CEQTabView");
    CViewRegistry::RegisterPage<CFBSTabView>("CFBSTabView");
}
