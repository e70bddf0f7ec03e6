/*
 * Registers the gain, matrix, fader-group and trim pages with the view registry, each under its
 * class name as the string.
 */
#include "BlockViews.h"
#include "CFaderGrpView.h"
#include "CGainView.h"
#include "CMatrixView.h"
#include "CTrimView.h"
#include "CViewRegistry.h"

void RegisterBlockViews()
{
    CViewRegistry::RegisterPage<CGainTabView>("CGainTabView");
    CViewRegistry::RegisterPage<CMatrixTabView>("CMatrixTabView");
    CViewRegistry::RegisterPage<CFaderGrpTabView>("CFaderGrpTabView");
    CViewRegistry::RegisterPage<CTrimTabView>("CTrimTabView");
}
