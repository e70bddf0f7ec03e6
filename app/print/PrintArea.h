#pragma once
#include "Layout0853.h"
#include "WinTypes.h"

// The choices of the Print Area sheet: all memories or the ticked ones, and whether parameters
// at their defaults are left out.
struct PrintArea
{
    BOOL selectedMemoriesOnly = FALSE;
    BOOL memoryTicks[Layout0853::kMemories] = {};
    BOOL skipDefaults = FALSE;
};
