#pragma once
// Messages the link engine posts when a poll answer or a front-panel change list arrives:
// UM_LEVELSRECEIVED ... UM_MODULESTATUSRECEIVED and UM_REMOTECHANGES. The numbers live in one
// table for the whole program.
#include "UserMessages.h"
