#pragma once
#include "WinTypes.h"

#include <cstddef>
#include <vector>

// What the simulated unit says. The simulator owns the lines and their timing and calls the
// responder from its one thread, so a responder needs no locking of its own.
class IUnitResponder
{
public:
    virtual ~IUnitResponder() = default;
    // Bytes that came in on a line, at the pace of that line; append the unit's answer to out.
    virtual void OnReceive(const BYTE* data, std::size_t length, std::vector<BYTE>& out) = 0;
    // About every TickMs, with a millisecond count; append what the unit sends unasked
    // (announcements, for one). It goes out on every open line.
    virtual void OnTick(DWORD nowMs, std::vector<BYTE>& out) = 0;
    // A program opened a line or connected: the unit starts its side of the link afresh.
    virtual void OnLineOpened() {}
};
