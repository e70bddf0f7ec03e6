/*
 * Records the top-level windows a modal window blocks, from the events it filters; when one of
 * them is activated anyway, one zero-time timer raises and activates the active modal widget.
 */
#include "CModalInFront.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

bool CModalInFront::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            m_blocked.insert(watched);
        break;
    case QEvent::WindowUnblocked:
    // Destroy drops the entry too, so the set keeps no pointer to an object that is gone.
    case QEvent::Destroy:
        m_blocked.remove(watched);
        break;
    case QEvent::WindowActivate:
        if (m_blocked.contains(watched))
            ActivateModalLater();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void CModalInFront::ActivateModalLater()
{
    // After the activation under way has been delivered, once.
    if (m_activationPending)
        return;
    m_activationPending = true;
    QTimer::singleShot(0, this, [this] {
        m_activationPending = false;
        QWidget* modal = QApplication::activeModalWidget();
        // Nothing to do when the modal window closed, hid, or took the keyboard meanwhile.
        if (!modal || !modal->isVisible() || QApplication::activeWindow() == modal)
            return;
        modal->raise();
        modal->activateWindow();
    });
}
