#pragma once
#include "IFlashTransport.h"
#include "WinTypes.h"

#include <memory>
#include <string>

// The updater's own serial port: a POSIX terminal in raw 8N1 mode without flow control, a
// reader thread that fills a 1024-byte receive ring, and RTS raised around every write.
// The updater reads the ring one byte at a time.
class CSerialLink final : public IFlashTransport
{
public:
    static constexpr int kRingSize = 1024;
    static constexpr int kWriteLimitMs = 1000;

    CSerialLink();
    ~CSerialLink() override;
    CSerialLink(const CSerialLink&) = delete;
    CSerialLink& operator=(const CSerialLink&) = delete;

    // Creates the port object; 0 when one exists already.
    int Create();
    // Closes the port and deletes the port object.
    void Destroy();

    // A name without a slash is a device under /dev ("ttyUSB0"); a name with one is a path.
    static std::string DevicePath(const std::string& portName);

    BOOL Open(const std::string& portName, int baudRate) override;
    BOOL Close() override;
    BOOL IsOpen() const override;
    int GetCount() const;
    int ReadByte() override;
    BOOL Write(const BYTE* data, int length) override;
    void Flush() override;
    void WaitReadable(DWORD ms) override;
    void Idle(DWORD ms) override;

private:
    class Port;
    std::unique_ptr<Port> m_port;
};
