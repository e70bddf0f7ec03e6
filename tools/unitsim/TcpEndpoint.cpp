/*
 * Keeps one nonblocking loopback listener and at most one nonblocking client. Listen first closes
 * both, and AcceptClient swaps a new connection in for the current one.
 */
#include "TcpEndpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

bool TcpEndpoint::Listen(int port)
{
    Close();
    if (port != 0 && (port < LowestPort || port > 65535))
        return false;
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return false;
    const int on = 1;
    // SO_REUSEADDR lets a restarted simulator bind the same port while old connections linger in
    // TIME_WAIT.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t size = sizeof address;
    // getsockname reads back the bound port, which turns a requested 0 into the port the system
    // picked.
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 4) != 0
        || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(listener);
        return false;
    }
    m_listener = listener;
    m_port = ntohs(address.sin_port);
    return true;
}

void TcpEndpoint::Close()
{
    CloseClient();
    if (m_listener >= 0)
        close(m_listener);
    m_listener = -1;
    m_port = 0;
}

bool TcpEndpoint::AcceptClient()
{
    const int client = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0)
        return false;
    // The old client closes only once a new one is accepted, so an empty accept queue keeps the
    // current connection.
    CloseClient();
    m_client = client;
    return true;
}

void TcpEndpoint::CloseClient()
{
    if (m_client >= 0)
        close(m_client);
    m_client = -1;
}

ssize_t TcpEndpoint::Read(BYTE* buffer, std::size_t size)
{
    return recv(m_client, buffer, size, 0);
}

ssize_t TcpEndpoint::Write(const BYTE* data, std::size_t length)
{
    return send(m_client, data, length, MSG_NOSIGNAL);
}
