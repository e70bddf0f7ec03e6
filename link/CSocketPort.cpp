/*
 * Implements the TCP transport on a non-blocking IPv4 stream socket. Create makes and binds the
 * socket, Connect starts the connection and hands the descriptor to the shared reader, and Close
 * undoes both. Received bytes reach the ring through CLinkPortBase, which calls ReadSome from
 * either the reader thread or the engine's own wait, while Send writes straight to the socket.
 * Connect is refused once a reader runs, so reconnecting needs Close or Create first.
 */
#include "CSocketPort.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline)
{
    // The value truncates toward zero, so a deadline less than a millisecond away reads as 0 and
    // ends the send wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

bool ResolveIpv4(const std::string& address, in_addr* result)
{
    // A dotted address is used as it stands; only a name goes to getaddrinfo, and only its first
    // IPv4 result is taken.
    if (inet_pton(AF_INET, address.c_str(), result) == 1)
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    *result = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

} // namespace

CSocketPort::CSocketPort() : CLinkPortBase(m_ring, ChunkSize) {}

CSocketPort::~CSocketPort()
{
    Close();
}

BOOL CSocketPort::Create(int localPort, const std::string& localAddress)
{
    Close();
    if (!IsWakeValid() || localPort < 0 || localPort > 65535)
        return FALSE;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<uint16_t>(localPort));
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // With no local address the socket binds to every interface; a local port of 0 lets the system
    // pick one.
    if (!localAddress.empty() && inet_pton(AF_INET, localAddress.c_str(), &local.sin_addr) != 1)
        return FALSE;
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return FALSE;
    if (bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        CloseSocket();
        return FALSE;
    }
    return TRUE;
}

BOOL CSocketPort::Connect(const std::string& address, int port)
{
    if (m_socket < 0 || IsReaderRunning() || port <= 0 || port > 65535)
        return FALSE;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(port));
    if (!ResolveIpv4(address, &peer.sin_addr))
        return FALSE;
    // The socket does not block: a connection under way counts as made. Whether the peer takes
    // it shows when it talks, or when the reader finds the line gone.
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0 && errno != EINPROGRESS)
        return FALSE;
    // The ring is cleared before the reader starts, so no bytes from an earlier connection are
    // taken as this peer's.
    m_ring.Clear();
    return StartReader(m_socket) ? TRUE : FALSE;
}

BOOL CSocketPort::Send(const BYTE* data, int length)
{
    if (m_socket < 0 || !IsReaderRunning() || IsLineLost())
        return FALSE;
    // One deadline covers the whole buffer, so a run of partial sends, each waiting for room,
    // shares the same 1000 ms.
    const auto deadline = Clock::now() + std::chrono::milliseconds(SendTimeoutMs);
    int done = 0;
    while (done < length) {
        // MSG_NOSIGNAL makes a closed peer show up as an error return here instead of a SIGPIPE to
        // the process.
        const ssize_t n = send(m_socket, data + done, static_cast<size_t>(length - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            MarkLineLost();
            return FALSE;
        }
        pollfd writable{m_socket, POLLOUT, 0};
        const int left = MillisecondsLeft(deadline);
        // Running out of time fails the send but does not mark the line lost.
        if (left == 0 || poll(&writable, 1, left) <= 0)
            return FALSE;
    }
    return TRUE;
}

void CSocketPort::Drain()
{
    // The ring's lock is held across both steps. PullChunk reads and appends under the same lock,
    // so no bytes can land between the clear and the discard.
    auto lock = m_ring.Lock();
    m_ring.ClearLocked();
    if (m_socket < 0 || !IsReaderRunning())
        return;
    // One receive of what waits; anything behind it stays for the next look.
    BYTE discard[ChunkSize];
    recv(m_socket, discard, sizeof discard, MSG_DONTWAIT);
}

void CSocketPort::WaitForData(int quietMs)
{
    m_ring.WaitForQuiet(quietMs, QuietWaitLimitMs);
}

BOOL CSocketPort::Close()
{
    // The reader stops before the descriptor closes, so it never polls a closed or reused
    // descriptor.
    StopReader();
    m_ring.Clear();
    CloseSocket();
    return TRUE;
}

void CSocketPort::CloseSocket()
{
    if (m_socket >= 0)
        close(m_socket);
    m_socket = -1;
}

CLinkPortBase::ReadResult CSocketPort::ReadSome(int fd, short, BYTE* buffer, int size, int* count)
{
    const ssize_t n = recv(fd, buffer, static_cast<size_t>(size), MSG_DONTWAIT);
    if (n > 0) {
        *count = static_cast<int>(n);
        return ReadResult::Data;
    }
    // Nothing there (the other of the two threads that watch the line may have taken it), or
    // closed or reset by the peer.
    const int receiveError = n < 0 ? errno : 0;
    if (n < 0 && (receiveError == EAGAIN || receiveError == EWOULDBLOCK || receiveError == EINTR))
        return ReadResult::Nothing;
    return ReadResult::Lost;
}
