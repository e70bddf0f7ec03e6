#pragma once
#include <QString>

// The text of one of the updater's string numbers (QflashIds.h) in the user's language.
QString QflashText(int stringId);
