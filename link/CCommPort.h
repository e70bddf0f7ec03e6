#pragma once
#include "CCommRingBuffer.h"
#include "CLinkPortBase.h"
#include "WinTypes.h"

#include <string>

struct serial_struct;

// The serial transport: a terminal device in raw 8N1 mode, a reader thread that moves received
// bytes into the receive ring, and a write routine that raises RTS around each write.
class CCommPort : public CLinkPortBase
{
public:
    // Bits of the flow-control flags.
    static constexpr int DsrFlowControl = 0x01; // no termios equivalent; kept for the settings
    static constexpr int CtsFlowControl = 0x02;
    static constexpr int XonXoffFlowControl = 0x04;
    // A write gives up when its bytes have not all been taken within 50 ms a byte plus 50 ms,
    // and never waits longer than a second.
    static constexpr int WriteMsPerByte = 50;
    static constexpr int WriteExtraMs = 50;
    static constexpr int WriteWaitLimitMs = 1000;
    // The longest a write waits for its bytes to leave the driver's queue.
    static constexpr int DrainLimitMs = 1000;
    // The longest a caller waits for a line that never falls quiet.
    static constexpr int QuietWaitLimitMs = 1000;

    static int WriteTimeoutMs(int length);

    CCommPort();
    ~CCommPort() override;
    CCommPort(const CCommPort&) = delete;
    CCommPort& operator=(const CCommPort&) = delete;

    // portName is a device path or a "COMn" name of the system's port list. FALSE when the device
    // cannot be opened, is in use by another port of ours, or refuses the line settings.
    BOOL Open(const std::string& portName, int speed, BOOL ctsFlowControl = FALSE);
    BOOL SetupPort(int speed);
    BOOL Close();
    virtual void Shutdown();

    bool IsOpen() const { return m_fd >= 0; }
    int GetSpeed() const { return m_speed; }
    int GetFlags() const { return m_flags; }

    // FALSE when not every byte left within the write time-out or the line failed.
    BOOL Write(const BYTE* data, int length);
    // Returns when no bytes have arrived for quietMs (at most QuietWaitLimitMs).
    void WaitForData(int quietMs);
    // Throws away what the ring and the driver hold.
    void Purge();
    CCommRingBuffer& Ring() { return m_ring; }

protected:
    enum class Writable { Ready, TimedOut, Lost };
    // Waits at most timeoutMs until the device takes bytes again.
    virtual Writable WaitUntilWritable(int timeoutMs);
    // Modem lines: a pseudo-terminal refuses them, which is harmless, so failures are ignored;
    // a device that has none is not asked again until the port is opened anew.
    virtual void SetModemLine(int line, bool on);
    // Waits (bounded) until the bytes written have left: wakes when the queued bytes should be
    // out at the line's speed and looks again, rather than in steps of a millisecond.
    virtual void WaitUntilSent(int timeoutMs);
    // The driver's serial settings; false where it keeps none (a pseudo-terminal, many USB
    // adapters) or refuses the change.
    virtual bool GetSerialInfo(serial_struct& info);
    virtual bool SetSerialInfo(const serial_struct& info);

private:
    std::int64_t ByteTimeNs() const override;
    // Bytes still to leave: the driver's output queue, or 1 while the UART's transmitter is busy.
    int QueuedBytes();
    bool WriteAll(const BYTE* data, int length);
    // Asks the driver to hand over received bytes at once rather than after its own
    // collecting time (USB adapters wait up to 16 ms); a driver that cannot is no error.
    void AskForLowLatency();
    // Gives the driver back the setting it had before we opened it.
    void RestoreLatency();
    ReadResult ReadSome(int fd, short revents, BYTE* buffer, int size, int* count) override;

    int m_fd = -1;
    // The line always runs 8N1; only the speed and the flow control vary.
    int m_flags = 0;
    int m_speed = 9600;
    // We set the driver's low-latency flag on opening, so closing clears it again.
    bool m_latencyChanged = false;
    // What the device turned out not to have, learned from its first refusal.
    bool m_noModemLines = false;
    bool m_noLineStatus = false;
    CCommRingBuffer m_ring;
};
