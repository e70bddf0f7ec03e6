#include "BlockViews.h"
#include "CGainView.h"
#include "CMatrixView.h"
#include "CViewRegistry.h"

void RegisterBlockViews()
{
    CViewRegistry::RegisterPage<CGainTabView>("CGainTabView");
    CViewRegistry::RegisterPage<CMatrixTabView>("CMatrixTabView");
}
