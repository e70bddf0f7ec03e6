#pragma once
// Messages that the unit and its block managers send to the frame, the tab bars and the views:
// UM_MEMORYCHANGED, UM_GETCONTENTSBAR, UM_GETRESPONSEBAR, UM_REMOVEALLTABS, UM_ADDTAB,
// UM_CHANNELCHANGED, UM_LINKCHANGED, UM_PROTECTIONCHANGED, UM_ONOFFCHANGED, UM_BLOCKRESTORED,
// UM_KEYLOCKCHANGED, UM_GROUPCHANGED. The numbers live in one table for the whole program.
#include "UserMessages.h"
