/*
 * Drives a POSIX serial terminal: Open configures the device and starts a reader thread that moves
 * incoming bytes into a locked ring, which ReadByte, GetCount and WaitReadable consume on the
 * caller's thread. Writes run on the caller's thread, keep RTS raised while they last and wait for
 * the driver's queue to drain. The reader and the caller share the ring under one mutex, with one
 * condition for new data and one for free room. Close wakes the reader through an eventfd and
 * joins it before closing the descriptor. Create must come before Open, since without the port
 * object every call does nothing.
 */
#include "CSerialLink.h"

#include "TickSource.h"

#include <cctype>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Maps the five supported rates to termios codes; any other rate makes Open fail.
bool ToSpeedCode(int baudRate, speed_t& code)
{
    switch (baudRate) {
    case 9600: code = B9600; return true;
    case 19200: code = B19200; return true;
    case 38400: code = B38400; return true;
    case 57600: code = B57600; return true;
    case 115200: code = B115200; return true;
    default: return false;
    }
}

// bit is one TIOCM_ flag; TIOCMBIS sets it and TIOCMBIC clears it, leaving the other lines as they
// are.
void ChangeModemLine(int fd, int bit, bool raised)
{
    // Pseudo-terminals have no modem lines; that is not an error for us.
    ioctl(fd, raised ? TIOCMBIS : TIOCMBIC, &bit);
}

// Clamps at zero, so a deadline already passed reads as no time left rather than a negative wait.
int MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

// The open terminal with its reader thread and receive ring.
class CSerialLink::Port
{
public:
    explicit Port(CSerialLink& owner) : m_owner(owner) {}
    ~Port() { Close(); }

    bool Open(const std::string& path, int baudRate)
    {
        // Closing first stops the reader thread of any earlier open before a new descriptor
        // replaces it.
        Close();
        speed_t speed;
        if (!ToSpeedCode(baudRate, speed))
            return false;
        // Non-blocking so that no device, FIFO or modem line can stall the program.
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        // Only a terminal is accepted; a regular file or FIFO that did open is closed again.
        if (!isatty(fd) || !Configure(fd, speed)) {
            ::close(fd);
            return false;
        }
        // The eventfd lets Close wake the reader's poll, which otherwise waits without a time
        // limit.
        m_stop = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (m_stop < 0) {
            ::close(fd);
            return false;
        }
        // m_fd is set before the modem lines change, because SetModemLine acts only on an open
        // descriptor.
        m_fd = fd;
        // The system raises both lines on opening; RTS goes up only while a write is sent.
        m_owner.SetModemLine(TIOCM_DTR, true);
        m_owner.SetModemLine(TIOCM_RTS, false);
        // The ring is emptied before the reader starts, so no byte of an earlier session is read.
        ResetRing();
        m_reader = std::thread([this] { ReadLoop(); });
        return true;
    }

    void Close()
    {
        if (m_fd < 0)
            return;
        const uint64_t one = 1;
        // Signals the eventfd; the reader's poll sees it and returns.
        [[maybe_unused]] ssize_t ignored = ::write(m_stop, &one, sizeof one);
        {
            std::lock_guard lock(m_lock);
            // m_closing also releases a reader blocked on a full ring, which the eventfd alone
            // cannot reach.
            m_closing = true;
        }
        m_space.notify_all();
        // Joined before the descriptor is closed, so the reader never polls or reads a closed
        // descriptor.
        m_reader.join();
        ChangeModemLine(m_fd, TIOCM_DTR, false);
        // Only what came in is thrown away: the last bytes sent (a cancel sequence, say) must
        // still reach the unit.
        tcflush(m_fd, TCIFLUSH);
        ::close(m_fd);
        ::close(m_stop);
        m_fd = -1;
        m_stop = -1;
        m_closing = false;
        ResetRing();
    }

    bool IsOpen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }

    int Count() const
    {
        std::lock_guard lock(m_lock);
        return m_count;
    }

    int ReadByte()
    {
        std::lock_guard lock(m_lock);
        // -1 means the ring is empty, not an error; callers poll again.
        if (m_count == 0)
            return -1;
        const int byte = m_ring[m_readPos];
        m_readPos = (m_readPos + 1) % kRingSize;
        --m_count;
        // Freeing a slot can release a reader that stopped on a full ring.
        m_space.notify_all();
        return byte;
    }

    void Flush()
    {
        if (m_fd >= 0)
            tcflush(m_fd, TCIFLUSH);
        // Bytes already received, in the driver and in the ring, are discarded.
        ResetRing();
        m_space.notify_all();
    }

    void WaitReadable(DWORD ms)
    {
        std::unique_lock lock(m_lock);
        // Returns once a byte is in the ring or the time runs out; the caller learns which by
        // reading.
        m_arrived.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_count > 0; });
    }

    bool Write(const BYTE* data, int length)
    {
        if (m_fd < 0 || length < 0)
            return false;
        // RTS stays raised for the whole write including the drain below, and is lowered on every
        // way out.
        m_owner.SetModemLine(TIOCM_RTS, true);
        const DWORD start = GetTickCount();
        // Example: 10 bytes give 10 × 50 + 50 = 550 ms; from 19 bytes on the limit is 1000 ms.
        const int timeoutMs = WriteTimeoutMs(length);
        int written = 0;
        while (written < length) {
            const ssize_t n = ::write(m_fd, data + written, static_cast<size_t>(length - written));
            if (n > 0) {
                written += static_cast<int>(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // Any error other than a full output buffer ends the write as failed.
            if (n < 0 && errno != EAGAIN)
                break;
            // A full buffer or zero bytes taken waits for room within what remains of the time
            // limit.
            const int left = timeoutMs - MsSince(start);
            if (left <= 0 || !m_owner.WaitUntilWritable(left))
                break;
        }
        // The drain also runs after a failed write, before RTS drops.
        DrainOutput(std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainLimitMs));
        m_owner.SetModemLine(TIOCM_RTS, false);
        return written == length;
    }

    bool PollWritable(int timeoutMs) const
    {
        pollfd out{m_fd, POLLOUT, 0};
        // An error, hang-up or invalid descriptor counts as not writable even when poll reports an
        // event.
        return m_fd >= 0 && ::poll(&out, 1, timeoutMs) > 0 && !(out.revents & (POLLERR | POLLHUP | POLLNVAL));
    }

private:
    static bool Configure(int fd, speed_t speed)
    {
        termios tio{};
        if (tcgetattr(fd, &tio) != 0)
            return false;
        // Raw mode with 8 data bits, no parity, one stop bit and no hardware or software flow
        // control; CLOCAL ignores the modem status lines.
        cfmakeraw(&tio);
        tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS | CSIZE);
        tio.c_cflag |= CS8 | CREAD | CLOCAL;
        tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
        // VMIN and VTIME of zero make read return at once with whatever is there.
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0)
            return false;
        if (tcsetattr(fd, TCSANOW, &tio) != 0)
            return false;
        // Exclusive mode makes further non-privileged opens of the terminal fail; its result is
        // not checked.
        ioctl(fd, TIOCEXCL);
        tcflush(fd, TCIOFLUSH);
        return true;
    }

    // Waits, within the write's time limit, until the driver has sent everything.
    void DrainOutput(std::chrono::steady_clock::time_point deadline)
    {
        for (;;) {
            int queued = 0;
            // An ioctl failure or an empty output queue ends the wait.
            if (ioctl(m_fd, TIOCOUTQ, &queued) != 0 || queued <= 0)
                return;
            // The queue is checked again about every millisecond until the deadline.
            const int left = MillisecondsLeft(deadline);
            if (left == 0)
                return;
            ::poll(nullptr, 0, 1);
        }
    }

    void ReadLoop()
    {
        std::array<BYTE, kRingSize> chunk{};
        for (;;) {
            int room;
            {
                std::unique_lock lock(m_lock);
                m_space.wait(lock, [this] { return m_count < kRingSize || m_closing; });
                if (m_closing)
                    return;
                // Only this thread adds bytes, so free space can only grow before Store, and
                // reading at most room bytes never overruns the ring.
                room = kRingSize - m_count;
            }
            pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_stop, POLLIN, 0}};
            // No timeout: the thread sleeps until data, an error or the stop request.
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents)
                return;
            // A hang-up without error passes here and shows up as a read of zero below.
            if (fds[0].revents & (POLLERR | POLLNVAL))
                return;
            const ssize_t n = ::read(m_fd, chunk.data(), static_cast<size_t>(room));
            if (n <= 0) {
                if (n < 0 && (errno == EAGAIN || errno == EINTR))
                    continue;
                // Hang-up: wait for the stop request rather than spin on the dead line.
                pollfd stop{m_stop, POLLIN, 0};
                ::poll(&stop, 1, -1);
                return;
            }
            Store(chunk.data(), static_cast<int>(n));
        }
    }

    // length must fit the free space; the write position wraps at kRingSize, so position 1020 with
    // 6 bytes ends at 2.
    void Store(const BYTE* data, int length)
    {
        {
            std::lock_guard lock(m_lock);
            for (int i = 0; i < length; ++i) {
                m_ring[m_writePos] = data[i];
                m_writePos = (m_writePos + 1) % kRingSize;
            }
            m_count += length;
        }
        m_arrived.notify_all();
    }

    void ResetRing()
    {
        std::lock_guard lock(m_lock);
        m_readPos = m_writePos = m_count = 0;
    }

    CSerialLink& m_owner; // times the waits of a write
    int m_fd = -1;
    // The eventfd Close writes to end the reader's poll.
    int m_stop = -1;
    std::thread m_reader;
    mutable std::mutex m_lock;
    std::condition_variable m_arrived;
    // Signalled by ReadByte, Flush and Close when room frees or closing starts.
    std::condition_variable m_space;
    bool m_closing = false;
    std::array<BYTE, kRingSize> m_ring{};
    int m_readPos = 0;
    int m_writePos = 0;
    // Bytes held, 0 to kRingSize; read and write positions are equal both when empty and when
    // full, so only this count tells them apart.
    int m_count = 0;
};

CSerialLink::CSerialLink() = default;

CSerialLink::~CSerialLink() = default;

int CSerialLink::Create()
{
    // 0 leaves the existing port object in place; 1 means a new one was made.
    if (m_port)
        return 0;
    m_port = std::make_unique<Port>(*this);
    return 1;
}

void CSerialLink::Destroy()
{
    // The Port destructor closes the line and joins the reader thread.
    m_port.reset();
}

namespace {

// The control program names serial ports "COMn" by a fixed numbering of the device kinds; the
// updater reads its last port from there, so it understands the same names.
std::string ComNameToDevice(const std::string& portName)
{
    // Accepts "COM" followed by one to three digits, in any letter case.
    if (portName.size() < 4 || portName.size() > 6)
        return {};
    for (int i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(portName[i])) != "COM"[i])
            return {};
    int number = 0;
    for (std::size_t i = 3; i < portName.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(portName[i])))
            return {};
        number = number * 10 + (portName[i] - '0');
    }
    // Examples: COM3 gives /dev/ttyS2, COM101 /dev/ttyUSB0, COM151 /dev/ttyACM0; COM0 and COM201
    // give no device.
    if (number >= 1 && number <= 100)
        return "/dev/ttyS" + std::to_string(number - 1);
    if (number >= 101 && number <= 150)
        return "/dev/ttyUSB" + std::to_string(number - 101);
    if (number >= 151 && number <= 200)
        return "/dev/ttyACM" + std::to_string(number - 151);
    return {};
}

} // namespace

std::string CSerialLink::DevicePath(const std::string& portName)
{
    if (portName.find('/') != std::string::npos)
        return portName;
    // A COM name outside the numbering, such as COM999, falls through to /dev/COM999.
    if (std::string device = ComNameToDevice(portName); !device.empty())
        return device;
    return "/dev/" + portName;
}

BOOL CSerialLink::Open(const std::string& portName, int baudRate)
{
    if (!m_port || portName.empty())
        return FALSE;
    return m_port->Open(DevicePath(portName), baudRate) ? TRUE : FALSE;
}

BOOL CSerialLink::Close()
{
    if (m_port)
        m_port->Close();
    return TRUE;
}

BOOL CSerialLink::IsOpen() const
{
    return m_port && m_port->IsOpen() ? TRUE : FALSE;
}

int CSerialLink::GetCount() const
{
    return m_port ? m_port->Count() : 0;
}

int CSerialLink::ReadByte()
{
    return m_port ? m_port->ReadByte() : -1;
}

BOOL CSerialLink::Write(const BYTE* data, int length)
{
    return m_port && m_port->Write(data, length) ? TRUE : FALSE;
}

int CSerialLink::WriteTimeoutMs(int length)
{
    // Computed in long long so a huge length cannot overflow before the cap; a negative length
    // counts as zero, giving 50 ms.
    const long long perBytes = static_cast<long long>(std::max(length, 0)) * kWriteMsPerByte + kWriteExtraMs;
    return static_cast<int>(std::min<long long>(perBytes, kWriteWaitLimitMs));
}

void CSerialLink::SetModemLine(int line, bool raised)
{
    if (m_port && m_port->Fd() >= 0)
        ChangeModemLine(m_port->Fd(), line, raised);
}

bool CSerialLink::WaitUntilWritable(int timeoutMs)
{
    return m_port && m_port->PollWritable(timeoutMs);
}

void CSerialLink::Flush()
{
    if (m_port)
        m_port->Flush();
}

void CSerialLink::WaitReadable(DWORD ms)
{
    // Without an open port the wait cannot end early and lasts the full ms.
    if (m_port && m_port->IsOpen())
        m_port->WaitReadable(ms);
    else
        Idle(ms);
}

void CSerialLink::Idle(DWORD ms)
{
    // A bounded pause of the calling thread; nothing else happens on this line meanwhile.
    ::poll(nullptr, 0, static_cast<int>(ms));
}
