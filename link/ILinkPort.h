#pragma once
#include "TickSource.h"
#include "WinTypes.h"

#include <string>

// The byte transport the link engine talks to. CLinkPort forwards it to the open serial port or
// TCP socket; tests put an in-memory unit behind it.
class ILinkPort
{
public:
    virtual ~ILinkPort() = default;

    // speed -1 opens the TCP socket from the profile; any other speed the serial port portName.
    virtual BOOL Open(const std::string& portName, int speed) = 0;
    virtual BOOL Close() = 0;
    virtual bool IsOpen() const = 0;
    // Bytes waiting in the receive ring; with none, waits about a millisecond for the first.
    virtual int GetAvailable() = 0;
    // Bytes waiting in the receive ring, waiting at most timeoutMs for the first; 0 when none
    // came. A port that can wait on its line in one go does so instead of in slices.
    virtual int WaitForAvailable(int timeoutMs)
    {
        const DWORD start = GetTickCount();
        int count = 0;
        while ((count = GetAvailable()) < 1)
            if (HasTimeElapsed(start, static_cast<DWORD>(timeoutMs)))
                return 0;
        return count;
    }
    // Length of the first complete frame in the receive ring; with none, waits about a
    // millisecond for one to complete, and 0 when none did.
    virtual int GetFrameLength() = 0;
    // Bytes have come in and wait to be taken; does not wait. A port that cannot tell says no.
    virtual bool HasInput() { return false; }
    // Milliseconds the line has been silent: since bytes last came in, or since the port
    // opened. A port that cannot tell says 0.
    virtual int MsSinceLastByte() { return 0; }
    // The engine waits for a frame and does nothing else until it says it is done: the port
    // may leave the reading to the engine's own waits meanwhile.
    virtual void SetEngineWaiting(bool) {}
    virtual int Read(BYTE* buffer, int count) = 0;
    virtual BOOL Write(const BYTE* data, int length) = 0;
    // Throws away what the receive ring holds (over TCP also what the socket holds); bytes still
    // in a serial driver come in afterwards.
    virtual void Purge() = 0;
};
