/*
 * Enters each level editor's tab view type in the view registry, under a string that repeats its
 * class name.
 */
#include "LevelViews.h"
#include "CFaderGrpView.h"
#include "CGainView.h"
#include "CMatrixView.h"
#include "CTrimView.h"
#include "CViewRegistry.h"

void RegisterLevelViews()
{
    CViewRegistry::RegisterPage<CGainTabView>("CGainTabView");
    CViewRegistry::RegisterPage<CFaderGrpTabView>("CFaderGrpTabView");
    CViewRegistry::RegisterPage<CTrimTabView>("CTrimTabView");
    CViewRegistry::RegisterPage<CMatrixTabView>("CMatrixTabView");
}
