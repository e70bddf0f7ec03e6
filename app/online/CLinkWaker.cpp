#include "CLinkWaker.h"

void CLinkWaker::Notify()
{
    if (m_pending.exchange(true))
        return;
    QMetaObject::invokeMethod(this, &CLinkWaker::Deliver, Qt::QueuedConnection);
}

void CLinkWaker::Deliver()
{
    // Cleared before anyone looks at the line, so bytes arriving during the pass wake the
    // program again.
    m_pending = false;
    emit woke();
}
