/*
 * Pty rigs for the serial tests. CPty opens a raw pty pair. CPtyUnit's thread reads the master and
 * feeds CUnitPeer with the speed the updater set, writes the answers back, and counts bytes taken
 * and answered. CPtyRelay's thread copies bytes between a pty master and a socket pair.
 * CClockedLink wraps CSerialLink and counts bytes written and read. Comparing these counts with
 * the unit's counters tells it when the line is still, and only then may fake time pass.
 */
#include "PtyUnit.h"

#include <array>
#include <chrono>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Poll interval of both threads and of each WriteAll round.
constexpr int kPollMs = 20;
// How long a stopping unit waits for more bytes before it ends.
constexpr int kQuietMs = 100;

// Only these five speeds are known; any other gives 0, which no peer expecting a real speed
// accepts.
int BaudOf(speed_t code)
{
    switch (code) {
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}

// Writes all bytes to fd, waiting at most a second in all for room; returns how many went.
size_t WriteAll(int fd, const char* data, size_t length)
{
    size_t done = 0;
    // 50 rounds of at most 20 ms bound the wait to about a second. EAGAIN and EINTR are retried,
    // while any other error returns the partial count.
    for (int rounds = 0; done < length && rounds < 50; ++rounds) {
        pollfd out{fd, POLLOUT, 0};
        if (::poll(&out, 1, kPollMs) <= 0)
            continue;
        const ssize_t n = ::write(fd, data + done, length - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return done;
    }
    return done;
}

} // namespace

CPty::CPty()
{
    char name[128] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // Raw mode keeps the line discipline from changing bytes, for example CR/LF translation or
    // echo.
    termios raw{};
    tcgetattr(m_slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(m_slave, TCSANOW, &raw);
    // A non-blocking master lets Run's read return instead of hanging.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Close-on-exec keeps spawned programs from inheriting the pty ends.
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_slavePath = name;
}

CPty::~CPty()
{
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

int CPty::LineSpeed() const
{
    // The attributes are read through the master, which shows the speed the updater set on the
    // slave side.
    termios tio{};
    if (tcgetattr(m_master, &tio) != 0)
        return 0;
    return BaudOf(cfgetospeed(&tio));
}

CPtyUnit::CPtyUnit(PeerOptions options)
    : m_peer(std::move(options))
{
    if (m_pty.IsValid())
        m_thread = std::thread([this] { Run(); });
}

CPtyUnit::~CPtyUnit()
{
    Stop();
}

void CPtyUnit::Stop()
{
    m_stop = true;
    // The joinable check makes a second Stop, such as the one in the destructor, do nothing.
    if (m_thread.joinable())
        m_thread.join();
}

void CPtyUnit::Run()
{
    std::array<BYTE, 4096> buffer{};
    for (;;) {
        pollfd in{m_pty.Master(), POLLIN, 0};
        // Once asked to stop, the unit still takes in what is on its way (the updater's last
        // bytes may still be crossing the pty) and ends when the line has been quiet a while.
        const int waitMs = m_stop ? kQuietMs : kPollMs;
        // After a stop request, the thread returns only once a 100 ms poll sees no input.
        if (::poll(&in, 1, waitMs) <= 0 || !(in.revents & POLLIN)) {
            if (m_stop)
                return;
            continue;
        }
        const ssize_t n = ::read(m_pty.Master(), buffer.data(), buffer.size());
        if (n <= 0)
            continue;
        // The speed is read again for every chunk, so a speed change between chunks takes effect.
        const std::string answer = m_peer.Feed(buffer.data(), static_cast<size_t>(n), m_pty.LineSpeed());
        // Counted before the line may see it arrive, and before the bytes that caused it.
        m_answered += answer.size();
        const size_t sent = WriteAll(m_pty.Master(), answer.data(), answer.size());
        m_answered -= answer.size() - sent;
        m_taken += static_cast<size_t>(n);
    }
}

CPtyRelay::CPtyRelay()
{
    int ends[2];
    // m_farRelay is polled by the relay thread, and m_farPeer goes to the outside program; only
    // the relay's end is made non-blocking.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    m_farRelay = ends[0];
    m_farPeer = ends[1];
    fcntl(m_farRelay, F_SETFL, fcntl(m_farRelay, F_GETFL) | O_NONBLOCK);
    if (IsValid())
        m_thread = std::thread([this] { Run(); });
}

CPtyRelay::~CPtyRelay()
{
    // The thread is joined before the descriptors it polls are closed.
    Stop();
    for (int fd : {m_farRelay, m_farPeer}) {
        if (fd >= 0)
            ::close(fd);
    }
}

void CPtyRelay::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void CPtyRelay::Run()
{
    std::array<char, 4096> buffer{};
    while (!m_stop) {
        pollfd fds[2] = {{m_near.Master(), POLLIN, 0}, {m_farRelay, POLLIN, 0}};
        if (::poll(fds, 2, kPollMs) <= 0)
            continue;
        for (int side = 0; side < 2; ++side) {
            if (!(fds[side].revents & POLLIN))
                continue;
            const ssize_t n = ::read(fds[side].fd, buffer.data(), buffer.size());
            // A read from side 0 is written to side 1 and the reverse.
            if (n > 0)
                WriteAll(fds[1 - side].fd, buffer.data(), static_cast<size_t>(n));
        }
    }
}

bool CClockedLink::IsStill() const
{
    // The line is still when the unit has taken every written byte and every answered byte has
    // been read or waits in the link's buffer. For example: written 10, taken 10, answered 3, read
    // 1, buffered 2.
    return m_unit.BytesTaken() >= m_written && m_unit.BytesAnswered() <= m_read + static_cast<size_t>(m_link.GetCount());
}

void CClockedLink::Settle()
{
    // The 60 s real-time bound only guards against a broken rig.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!IsStill() && std::chrono::steady_clock::now() < limit)
        m_link.WaitReadable(5);
}

BOOL CClockedLink::Open(const std::string& portName, int baudRate)
{
    const BOOL opened = m_link.Open(portName, baudRate);
    // Whatever the unit answered before this open is not this line's to read.
    m_read = m_unit.BytesAnswered();
    return opened;
}

BOOL CClockedLink::Close()
{
    // Settling first lets the unit take the last bytes written before the port closes.
    Settle();
    return m_link.Close();
}

int CClockedLink::ReadByte()
{
    const int byte = m_link.ReadByte();
    if (byte >= 0)
        ++m_read;
    return byte;
}

BOOL CClockedLink::Write(const BYTE* data, int length)
{
    const BOOL written = m_link.Write(data, length);
    if (written && length > 0)
        m_written += static_cast<size_t>(length);
    return written;
}

void CClockedLink::Flush()
{
    // What the unit is still answering would otherwise slip in after the flush.
    Settle();
    m_link.Flush();
    // After the flush, answers thrown away no longer count as pending.
    m_read = m_unit.BytesAnswered();
}

void CClockedLink::WaitReadable(DWORD ms)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The wait is in real time while nothing is buffered and the line is not yet still. Fake time
    // advances by ms only if still nothing arrived, so a late answer never turns into a time-out.
    while (m_link.GetCount() == 0 && !IsStill() && std::chrono::steady_clock::now() < limit)
        m_link.WaitReadable(5);
    if (m_link.GetCount() == 0)
        m_clock.Advance(ms);
}
