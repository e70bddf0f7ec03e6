#pragma once
// What an editor's pop-up menu has checked, read as a user reads it.
#include <QAction>
#include <QApplication>
#include <QLatin1Char>
#include <QMenu>
#include <QPoint>
#include <QString>

// The text of the checked item, without its letter, of the menu the view opens for which; empty
// when no menu opens or nothing is checked. The menu is closed again.
template <class View>
QString CheckedMenuItem(View& view, int which)
{
    QString text;
    if (!view.ShowMenu(which, QPoint(10, 10)))
        return text;
    QMenu* menu = view.GetOpenMenu();
    for (QAction* action : menu->actions())
        if (action->isChecked())
            text = action->text().remove(QLatin1Char('&'));
    menu->close();
    QApplication::processEvents();
    return text;
}
