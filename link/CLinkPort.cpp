#include "CLinkPort.h"

#include "LinkSettings.h"

CLinkPort::CLinkPort(const ILinkSettings* settings) : m_settings(settings)
{
}

CLinkPort::~CLinkPort()
{
    Close();
}

void CLinkPort::SetDataNotify(std::function<void()> notify)
{
    m_notify = notify;
    m_socket.SetDataNotify(notify);
    if (m_serial)
        m_serial->SetDataNotify(std::move(notify));
}

BOOL CLinkPort::Open(const std::string& portName, int speed)
{
    Close();
    return speed == TcpSpeed ? OpenSocket() : OpenSerial(portName, speed);
}

BOOL CLinkPort::OpenSocket()
{
    const std::string address = FormatIpAddress(GetSocketIpAddress(m_settings));
    const int port = GetSocketPortNumber(m_settings);
    // Whether the peer answers shows only in the handshake that follows: a refused or
    // unreachable address is a unit that never announces itself.
    if (m_socket.Create())
        m_socket.Connect(address, port);
    m_socket.Drain();
    m_socketInUse = true;
    return TRUE;
}

BOOL CLinkPort::OpenSerial(const std::string& portName, int speed)
{
    const std::string path = m_portList.ResolveDevicePath(portName, GetExtraSerialPorts(m_settings));
    if (path.empty())
        return FALSE;
    if (!m_serial) {
        m_serial = std::make_unique<CCommPort>();
        m_serial->SetDataNotify(m_notify);
    }
    return m_serial->Open(path, speed, FALSE);
}

BOOL CLinkPort::Close()
{
    if (m_socketInUse) {
        m_socket.Close();
        m_socketInUse = false;
    } else if (m_serial) {
        m_serial->Close();
    }
    return TRUE;
}

bool CLinkPort::IsOpen() const
{
    return m_socketInUse || (m_serial && m_serial->IsOpen());
}

bool CLinkPort::IsLineLost() const
{
    if (m_socketInUse)
        return m_socket.IsLineLost();
    return m_serial && m_serial->IsOpen() && m_serial->IsLineLost();
}

CLinkPortBase* CLinkPort::ActiveTransport()
{
    if (m_socketInUse)
        return &m_socket;
    if (m_serial && m_serial->IsOpen())
        return m_serial.get();
    return nullptr;
}

int CLinkPort::GetAvailable()
{
    return WaitForAvailable(WaitMs);
}

int CLinkPort::WaitForAvailable(int timeoutMs)
{
    CLinkPortBase* transport = ActiveTransport();
    if (!transport)
        return 0;
    // One wait on the line, which ends with the first byte: no wake-up every millisecond.
    const int count = transport->WaitForBytes(timeoutMs);
    // More than a frame's worth waiting on TCP is not worth sorting out: it all goes.
    if (m_socketInUse && count > TcpFloodBytes) {
        m_socket.Drain();
        return 0;
    }
    return count;
}

int CLinkPort::GetFrameLength()
{
    CLinkPortBase* transport = ActiveTransport();
    return transport ? transport->WaitForFrame(WaitMs) : 0;
}

bool CLinkPort::HasInput()
{
    CLinkPortBase* transport = ActiveTransport();
    return transport && transport->HasInput();
}

int CLinkPort::MsSinceLastByte()
{
    CLinkPortBase* transport = ActiveTransport();
    return transport ? transport->MsSinceLastByte() : 0;
}

void CLinkPort::SetEngineWaiting(bool waiting)
{
    if (CLinkPortBase* transport = ActiveTransport())
        transport->SetEngineHoldsLine(waiting);
}

int CLinkPort::Read(BYTE* buffer, int count)
{
    CLinkPortBase* transport = ActiveTransport();
    return transport ? transport->ReceiveRing().Read(buffer, count) : 0;
}

BOOL CLinkPort::Write(const BYTE* data, int length)
{
    if (m_socketInUse)
        return m_socket.Send(data, length);
    if (m_serial && m_serial->IsOpen())
        return m_serial->Write(data, length);
    return FALSE;
}

void CLinkPort::Purge()
{
    // On a serial line only the ring: what the driver still holds came in after the bytes being
    // thrown away, and may be the start of the next frame.
    if (m_socketInUse)
        m_socket.Drain();
    else if (m_serial)
        m_serial->Ring().Clear();
}

void CLinkPort::DeletePort()
{
    if (!m_socketInUse)
        Close();
    m_serial.reset();
}
