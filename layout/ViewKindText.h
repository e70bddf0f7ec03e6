#pragma once
#include <QString>

// The names of the three ways a list of files or units can be shown (commands ID_UNIT_LIST_ICONS,
// ID_UNIT_LIST_LIST and ID_UNIT_LIST_REPORT): icons, a list, or a report of details. The template
// browsers' view buttons take them as their tips; the Japanese menu of an empty unit slot lists
// them. Empty for any other command.
QString ViewKindText(int command);
