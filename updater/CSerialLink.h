#pragma once
#include "IFlashTransport.h"
#include "WinTypes.h"

#include <memory>
#include <string>

// The updater's own serial port: a POSIX terminal in raw 8N1 mode without flow control, a
// reader thread that fills a 1024-byte receive ring, DTR raised while open, and RTS raised
// around every write and low otherwise.
// The updater reads the ring one byte at a time.
class CSerialLink : public IFlashTransport
{
public:
    static constexpr int kRingSize = 1024;
    // A write gives up when its bytes have not all been taken within 50 ms a byte plus 50 ms,
    // and never waits longer than a second.
    static constexpr int kWriteMsPerByte = 50;
    static constexpr int kWriteExtraMs = 50;
    static constexpr int kWriteWaitLimitMs = 1000;
    // The longest a write then waits for its bytes to leave the driver's queue.
    static constexpr int kDrainLimitMs = 1000;

    static int WriteTimeoutMs(int length);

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

protected:
    // Raises or lowers a modem line of the open port (TIOCM_DTR, TIOCM_RTS).
    virtual void SetModemLine(int line, bool raised);
    // Waits at most timeoutMs until the open line takes bytes again; false when it did not.
    virtual bool WaitUntilWritable(int timeoutMs);

private:
    class Port;
    std::unique_ptr<Port> m_port;
};
