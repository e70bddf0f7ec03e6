/*
 * Defines the two undo switches, starting with recording allowed and no replay running.
 */
#include "UndoGates.h"

BOOL g_bRecordUndo = TRUE;
BOOL g_bReplaying = FALSE;
