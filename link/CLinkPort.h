#pragma once
#include "CCommPort.h"
#include "CSerialPortList.h"
#include "CSocketPort.h"
#include "ILinkPort.h"

#include <functional>
#include <memory>

class ILinkSettings;

// The one byte transport the link engine talks to: the TCP socket when opened with speed -1,
// else a serial port; every call goes to whichever is open.
class CLinkPort : public ILinkPort
{
public:
    static constexpr int TcpSpeed = -1;
    // The longest GetAvailable waits for a first byte, and GetFrameLength for a frame to
    // complete; both wait on the open transport's line itself and return as soon as theirs is
    // there. Waiting for the line to fall quiet first would add about 2 ms to every frame's
    // turn-around, and a whole setup would take 1.3-1.4 times as long at 115200 baud and 9-47
    // times as long over TCP (bench_link ...WaitingForQuiet).
    static constexpr int WaitMs = 1;
    // Bytes waiting on TCP above which an availability check throws them all away.
    static constexpr int TcpFloodBytes = 512;

    explicit CLinkPort(const ILinkSettings* settings = nullptr);
    ~CLinkPort() override;

    void SetSettings(const ILinkSettings* settings) { m_settings = settings; }
    // Where "COMn" names are looked up; tests point it at a fake system.
    void SetSerialPortList(const CSerialPortList& list) { m_portList = list; }
    // Called on a reader thread when bytes arrive; see CLinkPortBase::SetDataNotify.
    void SetDataNotify(std::function<void()> notify);

    BOOL Open(const std::string& portName, int speed) override;
    BOOL Close() override;
    bool IsOpen() const override;
    int GetAvailable() override;
    int WaitForAvailable(int timeoutMs) override;
    int GetFrameLength() override;
    bool HasInput() override;
    int MsSinceLastByte() override;
    void SetEngineWaiting(bool waiting) override;
    int Read(BYTE* buffer, int count) override;
    BOOL Write(const BYTE* data, int length) override;
    void Purge() override;

    bool IsSocketInUse() const { return m_socketInUse; }
    // The open transport lost its line (device gone, peer closed); the port stays open until
    // closed, and writes fail.
    bool IsLineLost() const;
    // Closes and forgets the serial port object.
    void DeletePort();

private:
    BOOL OpenSocket();
    BOOL OpenSerial(const std::string& portName, int speed);
    CLinkPortBase* ActiveTransport();

    const ILinkSettings* m_settings;
    CSerialPortList m_portList;
    CSocketPort m_socket;
    std::unique_ptr<CCommPort> m_serial;
    std::function<void()> m_notify;
    bool m_socketInUse = false;
};
