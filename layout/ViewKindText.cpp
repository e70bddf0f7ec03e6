/*
 * Maps each of the three list-view commands to its translated name under the "ViewKinds" context.
 */
#include "ViewKindText.h"

#include "CommandIds.h"

#include <QCoreApplication>

QString ViewKindText(int command)
{
    switch (command) {
    case ID_UNIT_LIST_ICONS: return QCoreApplication::translate("ViewKinds", "Icon View");
    case ID_UNIT_LIST_LIST: return QCoreApplication::translate("ViewKinds", "List View");
    case ID_UNIT_LIST_REPORT: return QCoreApplication::translate("ViewKinds", "Report View");
    default: return {};
    }
}
