#pragma once
// What a wait let through must not write the store inside it: a step of a gesture or of the
// link waits further down the stack while its windows turn the event loop, and an edit that the
// link's window ended there (the keyboard taken from it) is taken once the wait has ended.
#include <QObject>

#include <functional>

// Runs done now, or once nothing waits any more (CHeldRelease::AnyAsking); never once context
// has gone.
void RunAfterTheWait(QObject* context, std::function<void()> done);
