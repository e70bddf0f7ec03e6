#pragma once
#include "CMiraDoc.h"

// What the document owns of the model: the unit slot and the undo and redo histories.
// Until the unit model joins, the document holds an empty slot.
struct CMiraDoc::Contents
{
};
