#pragma once
// Paints at once what has been invalidated in a widget's window, where an update would wait for
// the event loop's next turn: the selection of a click before its editors come up, a lamp as the
// unit reports it.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

inline void PaintInvalidNow(QWidget* widget)
{
    if (widget && widget->isVisible())
        QCoreApplication::sendPostedEvents(widget->window(), QEvent::UpdateRequest);
}
