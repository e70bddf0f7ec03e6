#include "CCommPort.h"

#include "CSerialPortList.h"
#include "SerialSpeed.h"
#include "TickSource.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

CCommPort::CCommPort() : CLinkPortBase(m_ring, CCommRingBuffer::DefaultSize) {}

CCommPort::~CCommPort()
{
    Shutdown();
}

void CCommPort::Shutdown()
{
    Close();
}

BOOL CCommPort::Open(const std::string& portName, int speed, BOOL ctsFlowControl)
{
    Close();
    m_flags = ctsFlowControl ? (m_flags | CtsFlowControl) : (m_flags & ~CtsFlowControl);
    if (!IsWakeValid())
        return FALSE;
    const std::string path = CSerialPortList().ResolveDevicePath(portName, {});
    if (path.empty())
        return FALSE;
    // Non-blocking: opening must not wait for a carrier, and every wait below is a bounded poll.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FALSE;
    // One user of a port at a time, as the program expects from a serial device.
    if (!isatty(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return FALSE;
    }
    ioctl(fd, TIOCEXCL);
    m_fd = fd;
    m_noModemLines = false;
    m_noLineStatus = false;
    if (!SetupPort(speed)) {
        close(m_fd);
        m_fd = -1;
        return FALSE;
    }
    AskForLowLatency();
    // Input only: nothing of ours waits to go out (every write waited until it had left), and
    // on a pseudo-terminal an output flush would throw away what the far end has not read yet,
    // the goodbye of the port's last user among it.
    tcflush(m_fd, TCIFLUSH);
    m_ring.Clear();
    if (!StartReader(m_fd)) {
        RestoreLatency();
        close(m_fd);
        m_fd = -1;
        return FALSE;
    }
    SetModemLine(TIOCM_DTR, true);
    if (!(m_flags & CtsFlowControl))
        SetModemLine(TIOCM_RTS, false);
    Purge();
    return TRUE;
}

BOOL CCommPort::SetupPort(int speed)
{
    termios settings{};
    speed_t code = 0;
    if (m_fd < 0 || !BaudToTermiosSpeed(speed, &code) || tcgetattr(m_fd, &settings) != 0)
        return FALSE;
    // Binary mode: no parity checks, no character translation, no echo, no signals.
    cfmakeraw(&settings);
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    if (m_flags & CtsFlowControl)
        settings.c_cflag |= CRTSCTS;
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (m_flags & XonXoffFlowControl)
        settings.c_iflag |= IXON | IXOFF;
    settings.c_cc[VSTART] = 0x11;
    settings.c_cc[VSTOP] = 0x13;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (cfsetispeed(&settings, code) != 0 || cfsetospeed(&settings, code) != 0)
        return FALSE;
    if (tcsetattr(m_fd, TCSANOW, &settings) != 0)
        return FALSE;
    m_speed = speed;
    return TRUE;
}

BOOL CCommPort::Close()
{
    if (m_fd < 0)
        return TRUE;
    StopReader();
    m_ring.Clear();
    SetModemLine(TIOCM_DTR, false);
    // Input only: a last frame written just before closing (the goodbye) must still go out.
    tcflush(m_fd, TCIFLUSH);
    RestoreLatency();
    // The exclusive flag outlives our descriptor while anyone else holds the device open.
    ioctl(m_fd, TIOCNXCL);
    close(m_fd);
    m_fd = -1;
    return TRUE;
}

namespace {

// The device has no such request (a pseudo-terminal, some USB adapters), as opposed to a
// failure of the moment.
bool IsUnsupported(int error)
{
    return error == ENOTTY || error == EINVAL;
}

} // namespace

void CCommPort::SetModemLine(int line, bool on)
{
    // A device without modem lines says so once: asking again around every frame would only
    // cost two calls into the kernel each time.
    if (m_noModemLines)
        return;
    if (ioctl(m_fd, on ? TIOCMBIS : TIOCMBIC, &line) != 0 && IsUnsupported(errno))
        m_noModemLines = true;
}

bool CCommPort::GetSerialInfo(serial_struct& info)
{
    return ioctl(m_fd, TIOCGSERIAL, &info) == 0;
}

bool CCommPort::SetSerialInfo(const serial_struct& info)
{
    return ioctl(m_fd, TIOCSSERIAL, &info) == 0;
}

void CCommPort::AskForLowLatency()
{
    m_latencyChanged = false;
    serial_struct info{};
    if (!GetSerialInfo(info) || (info.flags & ASYNC_LOW_LATENCY))
        return;
    info.flags |= ASYNC_LOW_LATENCY;
    m_latencyChanged = SetSerialInfo(info);
}

void CCommPort::RestoreLatency()
{
    // Only the flag we set goes back, and only when it was we who set it.
    if (!m_latencyChanged)
        return;
    m_latencyChanged = false;
    serial_struct info{};
    if (!GetSerialInfo(info))
        return;
    info.flags &= ~static_cast<int>(ASYNC_LOW_LATENCY);
    SetSerialInfo(info);
}

int CCommPort::QueuedBytes()
{
    int queued = 0;
    if (ioctl(m_fd, TIOCOUTQ, &queued) != 0)
        return 0;
    if (queued > 0)
        return queued;
    // The driver's queue is empty; where the UART says so, the last bytes may still be in its
    // transmitter. A driver that cannot tell counts as empty.
    if (m_noLineStatus)
        return 0;
    int lineStatus = 0;
    if (ioctl(m_fd, TIOCSERGETLSR, &lineStatus) == 0)
        return (lineStatus & TIOCSER_TEMT) ? 0 : 1;
    m_noLineStatus = IsUnsupported(errno);
    return 0;
}

std::int64_t CCommPort::ByteTimeNs() const
{
    // Ten bits a byte: start, eight data bits, stop.
    return 10'000'000'000LL / std::max(m_speed, 1);
}

void CCommPort::WaitUntilSent(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (int queued = QueuedBytes(); queued > 0; queued = QueuedBytes()) {
        const auto now = Clock::now();
        if (now >= deadline)
            return;
        // Sleeps as long as the queued bytes need on the line (10 bits each) and looks again, so
        // the wait ends within about a byte's time of the last one leaving.
        const auto lineTime =
            std::chrono::nanoseconds(static_cast<long long>(queued) * 10'000'000'000LL / std::max(m_speed, 1));
        std::this_thread::sleep_until(std::min(now + lineTime, deadline));
    }
}

BOOL CCommPort::Write(const BYTE* data, int length)
{
    if (m_fd < 0 || IsLineLost())
        return FALSE;
    // With hardware flow control the driver owns RTS; otherwise it is high only while we talk.
    const bool driveRts = !(m_flags & CtsFlowControl);
    if (driveRts)
        SetModemLine(TIOCM_RTS, true);
    const bool written = WriteAll(data, length);
    if (driveRts) {
        if (written)
            WaitUntilSent(DrainLimitMs);
        SetModemLine(TIOCM_RTS, false);
    }
    return written ? TRUE : FALSE;
}

int CCommPort::WriteTimeoutMs(int length)
{
    const long long perBytes = static_cast<long long>(std::max(length, 0)) * WriteMsPerByte + WriteExtraMs;
    return static_cast<int>(std::min<long long>(perBytes, WriteWaitLimitMs));
}

CCommPort::Writable CCommPort::WaitUntilWritable(int timeoutMs)
{
    pollfd writable{m_fd, POLLOUT, 0};
    const int ready = poll(&writable, 1, timeoutMs);
    if (ready < 0 && errno == EINTR)
        return Writable::Ready; // the write is tried again
    if (ready <= 0)
        return Writable::TimedOut;
    return (writable.revents & (POLLERR | POLLHUP)) ? Writable::Lost : Writable::Ready;
}

bool CCommPort::WriteAll(const BYTE* data, int length)
{
    const DWORD start = GetTickCount();
    const int timeoutMs = WriteTimeoutMs(length);
    int done = 0;
    while (done < length) {
        const ssize_t n = write(m_fd, data + done, static_cast<size_t>(length - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            MarkLineLost();
            return false;
        }
        const int left = timeoutMs - MsSince(start);
        if (left <= 0)
            return false;
        switch (WaitUntilWritable(left)) {
        case Writable::Ready:
            break;
        case Writable::TimedOut:
            return false;
        case Writable::Lost:
            MarkLineLost();
            return false;
        }
    }
    return true;
}

void CCommPort::WaitForData(int quietMs)
{
    m_ring.WaitForQuiet(quietMs, QuietWaitLimitMs);
}

void CCommPort::Purge()
{
    auto lock = m_ring.Lock();
    m_ring.ClearLocked();
    if (m_fd >= 0)
        tcflush(m_fd, TCIFLUSH);
}

CLinkPortBase::ReadResult CCommPort::ReadSome(int fd, short revents, BYTE* buffer, int size, int* count)
{
    const ssize_t n = read(fd, buffer, static_cast<size_t>(size));
    if (n > 0) {
        *count = static_cast<int>(n);
        return ReadResult::Data;
    }
    const int readError = n < 0 ? errno : 0;
    // A purge may have emptied the queue between poll and read, or the other of the two
    // threads that watch the line took the bytes: nothing to read is not an end unless the
    // device also reported a hang-up.
    const bool hungUp = (revents & (POLLHUP | POLLERR)) != 0;
    if ((n == 0 && !hungUp) || readError == EAGAIN || readError == EINTR)
        return ReadResult::Nothing;
    return ReadResult::Lost;
}
