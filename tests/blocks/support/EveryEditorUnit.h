#pragma once
// A unit on which every editor kind has a block: a card of every kind in slots 1-4, and outputs
// 5-6 combined as a 2-way crossover.
#include "CDev0853.h"
#include "CMainFrame.h"
#include "UserMessages.h"

inline void GiveEveryEditorKind(CMainFrame& frame, CDev0853& unit)
{
    // Reconfigured as the configuration sheet would: the open editors close first.
    frame.SendMessage(UM_REMOVEALLTABS);
    const int cards[9] = {1, 3, 9, 10, 0, 0, 0, 0, 0};
    unit.ResetManagers(-1);
    unit.SetSlotModules(cards);
    unit.InitParameterLayout();
    const int sizes[8] = {-1, -1, -1, -1, 2, 0, -1, -1};
    const int none[8] = {};
    const int slopes[8] = {0, 0, 0, 0, 1, 1, 0, 0};
    unit.ApplyXoverCombination(sizes, slopes, slopes, none, none, nullptr);
}
