#pragma once
// The messages the block managers send to their views come from the program's one table.
#include "UserMessages.h"
