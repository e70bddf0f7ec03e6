/*
 * Holds a release back while a step is out: Ask marks the asking, and only the outermost Ask runs
 * a release that Release deferred meanwhile, after checking through a QPointer that the widget
 * still exists.
 */
#include "CHeldRelease.h"

#include <QPointer>
#include <QWidget>

bool CHeldRelease::Ask(QWidget* widget, const std::function<void()>& ask, const std::function<void()>& release)
{
    const QPointer<QWidget> alive(widget);
    const bool outer = !m_asking;
    m_asking = true;
    ask();
    if (!alive)
        return false;
    if (!outer)
        return true;
    m_asking = false;
    if (m_releaseDue) {
        m_releaseDue = false;
        release();
    }
    return !alive.isNull();
}

void CHeldRelease::Release(const std::function<void()>& release)
{
    if (m_asking)
        m_releaseDue = true;
    else
        release();
}
