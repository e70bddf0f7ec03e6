#pragma once
#include "WinTypes.h"

#include <cstddef>
#include <sys/types.h>

// The unit's network interface: a listener on the loopback address only, and the one client
// connected to it. A new connection replaces the old one, as a unit serves one program.
class TcpEndpoint
{
public:
    static constexpr int LowestPort = 1024;

    TcpEndpoint() = default;
    ~TcpEndpoint() { Close(); }
    TcpEndpoint(const TcpEndpoint&) = delete;
    TcpEndpoint& operator=(const TcpEndpoint&) = delete;

    // Listens on 127.0.0.1:port; 0 lets the system pick a free port. Ports below 1024 are
    // refused: the simulator never needs privileges.
    bool Listen(int port);
    void Close();
    bool IsListening() const { return m_listener >= 0; }
    int Port() const { return m_port; }
    int ListenerFd() const { return m_listener; }

    bool AcceptClient();
    void CloseClient();
    bool HasClient() const { return m_client >= 0; }
    int ClientFd() const { return m_client; }

    ssize_t Read(BYTE* buffer, std::size_t size);
    ssize_t Write(const BYTE* data, std::size_t length);

private:
    int m_listener = -1;
    int m_client = -1;
    int m_port = 0;
};
