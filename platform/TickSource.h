#pragma once
#include "WinTypes.h"

// The 32-bit millisecond tick count behind every wait and time-out of the program.
// Production code reads GetTickCount(); tests install a FakeClock so that time-outs
// run without sleeping.
class TickSource
{
public:
    virtual ~TickSource() = default;
    virtual DWORD Now() = 0;

    // The source GetTickCount() reads; the monotonic system clock unless one is installed.
    static TickSource& Current();
    // Installs a source (nullptr restores the system clock) and returns the previous one.
    static TickSource* Install(TickSource* source);
};

// Milliseconds since an arbitrary start, wrapping at 2^32 like the unit's own counter.
DWORD GetTickCount();

// TRUE once ms milliseconds have passed since start. Survives the wrap of the counter, and a
// start stamp moved into the future (a "busy" extension) counts as not elapsed until the
// tick count has passed it by ms.
BOOL HasTimeElapsed(DWORD start, DWORD ms);

// Milliseconds since stamp, as an int (at most its largest value).
int MsSince(DWORD stamp);
