#pragma once
// The link port as a line that is looked at only once it has fallen quiet: every availability
// check and every frame-length check first waits until no chunk has come in for 1 ms, and the
// transport's reader thread alone moves the bytes into the ring. The benchmark sets it against
// CLinkPort, which answers as soon as the first byte or the first whole frame is there.
#include "CCommPort.h"
#include "CSocketPort.h"
#include "ILinkPort.h"

#include <string>

class QuietLookPort final : public ILinkPort
{
public:
    static constexpr int QuietMs = 1;
    static constexpr int TcpFloodBytes = 512;

    QuietLookPort(std::string serialPath, int tcpPort) : m_serialPath(std::move(serialPath)), m_tcpPort(tcpPort) {}
    ~QuietLookPort() override { Close(); }

    BOOL Open(const std::string&, int speed) override
    {
        Close();
        if (speed != -1)
            return m_serial.Open(m_serialPath, speed, FALSE);
        if (m_socket.Create())
            m_socket.Connect("127.0.0.1", m_tcpPort);
        m_socket.Drain();
        m_tcp = true;
        return TRUE;
    }
    BOOL Close() override
    {
        if (m_tcp)
            m_socket.Close();
        else
            m_serial.Close();
        m_tcp = false;
        return TRUE;
    }
    bool IsOpen() const override { return m_tcp || m_serial.IsOpen(); }
    int GetAvailable() override
    {
        if (!m_tcp) {
            m_serial.WaitForData(QuietMs);
            return m_serial.Ring().GetCount();
        }
        m_socket.WaitForData(QuietMs);
        if (m_socket.Ring().GetCount() > TcpFloodBytes) {
            m_socket.Drain();
            return 0;
        }
        return m_socket.Ring().GetCount();
    }
    int GetFrameLength() override
    {
        if (m_tcp) {
            m_socket.WaitForData(QuietMs);
            return m_socket.Ring().GetFrameLength();
        }
        m_serial.WaitForData(QuietMs);
        return m_serial.Ring().GetFrameLength();
    }
    int Read(BYTE* buffer, int count) override
    {
        return m_tcp ? m_socket.Ring().Read(buffer, count) : m_serial.Ring().Read(buffer, count);
    }
    BOOL Write(const BYTE* data, int length) override
    {
        return m_tcp ? m_socket.Send(data, length) : m_serial.Write(data, length);
    }
    void Purge() override
    {
        if (m_tcp)
            m_socket.Drain();
        else
            m_serial.Ring().Clear();
    }

private:
    std::string m_serialPath;
    int m_tcpPort;
    CCommPort m_serial;
    CSocketPort m_socket;
    bool m_tcp = false;
};
