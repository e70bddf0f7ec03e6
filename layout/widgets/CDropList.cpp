#include "CDropList.h"

#include <QWheelEvent>

CDropList::CDropList(QWidget* parent) : QComboBox(parent)
{
    // Not the wheel focus: a wheel over the list would give it the keyboard first.
    setFocusPolicy(Qt::StrongFocus);
}

void CDropList::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore(); // on to the page under it
        return;
    }
    QComboBox::wheelEvent(event);
}
