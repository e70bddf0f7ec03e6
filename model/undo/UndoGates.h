#pragma once
#include "WinTypes.h"

// The two process-wide switches of the undo machinery.
// g_bRecordUndo: 0 while no undo step may be opened (one fader or spin drag makes one step).
// g_bReplaying: 1 while undo or redo writes saved values back; the store then skips the unit's
// change hooks, so that a replay does not look like a new edit.
extern BOOL g_bRecordUndo;
extern BOOL g_bReplaying;
