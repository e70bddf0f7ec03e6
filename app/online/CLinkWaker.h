#pragma once
#include <QObject>

#include <atomic>

// Carries the transports' news of arriving bytes from their reader threads to the
// user-interface thread as one queued event. However many chunks arrive before that event is
// handled, only one waits in the queue, so a chatty line cannot flood it. Nothing but the
// flag below is touched from the reader thread.
class CLinkWaker : public QObject
{
    Q_OBJECT

public:
    explicit CLinkWaker(QObject* parent = nullptr) : QObject(parent) {}

    // From any thread.
    void Notify();

signals:
    // On the user-interface thread, once per queued wake.
    void woke();

private:
    void Deliver();

    std::atomic<bool> m_pending{false};
};
