/*
 * Runs a set-up once, on a window's first Show event: a watcher made a child of the window filters
 * its events, and at the first Show it stops filtering, empties its stored function and only then
 * calls it.
 */
#include "OnFirstShow.h"

#include <QEvent>
#include <QObject>

namespace {

// Watches its parent, the window, until the first show has run the set-up.
class FirstShowWatch final : public QObject
{
public:
    FirstShowWatch(QObject* window, std::function<void()> setUp) : QObject(window), m_setUp(std::move(setUp))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent() && m_setUp) {
            watched->removeEventFilter(this);
            const std::function<void()> setUp = std::move(m_setUp);
            m_setUp = nullptr;
            setUp();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_setUp;
};

} // namespace

void OnFirstShow(QObject* window, std::function<void()> setUp)
{
    // A null window or an empty function installs nothing.
    if (window && setUp)
        new FirstShowWatch(window, std::move(setUp));
}
