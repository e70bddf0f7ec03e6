#pragma once
// A menu read item by item: "id text" per command (with " (off)" after a greyed one when asked),
// "-" per separator, a popup's items indented under it.
#include <QAction>
#include <QMenu>
#include <QStringList>

inline QStringList MenuItems(const QMenu* menu, bool markGreyed = false, const QString& indent = QString())
{
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            items << indent + QStringLiteral("-");
            continue;
        }
        const QString greyed = markGreyed && !action->isEnabled() ? QStringLiteral(" (off)") : QString();
        items << indent + QStringLiteral("%1 %2%3").arg(action->data().toInt()).arg(action->text(), greyed);
        if (action->menu())
            items << MenuItems(action->menu(), markGreyed, indent + QStringLiteral("  "));
    }
    return items;
}
