/*
 * Calls each editor family's registration function once, from the dynamics editors first to the
 * response views last.
 */
#include "BlockViews.h"

#include "CardViews.h"
#include "DelayViews.h"
#include "DynamicsViews.h"
#include "EchoViews.h"
#include "LevelViews.h"
#include "EQViews.h"
#include "ResponseViews.h"
#include "XoverViews.h"

void RegisterBlockViews()
{
    RegisterDynamicsViews();
    RegisterLevelViews();
    RegisterEQViews();
    RegisterXoverViews();
    RegisterCardViews();
    RegisterDelayViews();
    RegisterEchoViews();
    RegisterResponseViews();
}
