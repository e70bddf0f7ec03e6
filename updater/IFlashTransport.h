#pragma once
#include "WinTypes.h"

#include <string>

// The byte line the upload engine talks over. CSerialLink puts a serial port behind it; tests
// put an in-memory unit or a pseudo-terminal behind it.
class IFlashTransport
{
public:
    virtual ~IFlashTransport() = default;

    virtual BOOL Open(const std::string& portName, int baudRate) = 0;
    virtual BOOL Close() = 0;
    virtual BOOL IsOpen() const = 0;
    // The next received byte (0-255), or -1 when none is waiting.
    virtual int ReadByte() = 0;
    virtual BOOL Write(const BYTE* data, int length) = 0;
    // Throws away everything received so far.
    virtual void Flush() = 0;
    // Returns once a byte is waiting, or after at most ms milliseconds.
    virtual void WaitReadable(DWORD ms) = 0;
    // Lets ms milliseconds pass without reading.
    virtual void Idle(DWORD ms) = 0;
};
