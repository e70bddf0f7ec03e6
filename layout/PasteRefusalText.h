#pragma once
#include "PasteResult.h"

#include <QString>

// What the user is told when a paste of one block's settings or of a whole unit was refused:
// one sentence on why, in the user's language. Empty for Done and Cancelled.
enum class PasteTarget
{
    Block,
    Unit,
};

QString PasteRefusalText(PasteResult result, PasteTarget target);
