#pragma once

// Marks a wait loop that pumps the user-interface thread's events (connecting, transfers,
// read-back of front-panel changes). While one is open, heartbeat idle passes run in the
// forced state (remote-change state 2), so the link engine does not start asking the unit for
// front-panel changes in the middle of the operation; the top-level passes poll for them.
class CWaitLoopScope
{
public:
    CWaitLoopScope();
    ~CWaitLoopScope();
    CWaitLoopScope(const CWaitLoopScope&) = delete;
    CWaitLoopScope& operator=(const CWaitLoopScope&) = delete;

    // Handles the events that are waiting (timers, input, repaints) and returns.
    static void PumpMessages();
    // How many wait loops are open now.
    static int Depth();
};
