#include "UnitSimulator.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>

namespace {

constexpr std::int64_t NsPerMs = 1'000'000;
// How long the terminal layer may take to hand written bytes to the program's end.
constexpr std::int64_t PtySettleNs = 2 * NsPerMs;
// The most a paced TCP answer holds back: one segment's worth goes out as soon as it has crossed.
constexpr std::size_t TcpSegmentBytes = 1460;

std::int64_t MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

UnitSimulator::UnitSimulator(std::unique_ptr<IUnitResponder> responder)
    : m_responder(std::move(responder))
{
}

UnitSimulator::~UnitSimulator()
{
    Stop();
}

bool UnitSimulator::Start(const Options& options)
{
    Stop();
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_wake.IsValid() || !m_responder)
        return false;
    const bool serialOk = !options.serial || m_pty.Open();
    const bool tcpOk = options.tcpPort == NoTcp || m_tcp.Listen(options.tcpPort);
    if (!serialOk || !tcpOk) {
        m_pty.Close();
        m_tcp.Close();
        return false;
    }
    if (options.serial)
        m_responder->OnLineOpened();
    m_answerDelayNs = static_cast<std::int64_t>(std::max(options.answerDelayUs, 0)) * 1000;
    m_tcpBaud = std::max(options.tcpBaud, 0);
    m_awake = options.awake;
    m_stop = false;
    m_thread = std::thread(&UnitSimulator::Run, this);
    return true;
}

void UnitSimulator::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_wake.Wake();
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    DropLocked(SimLine::Serial);
    m_tcp.Close();
    m_tcpState = LineState{};
    m_serialState = LineState{};
}

std::string UnitSimulator::SerialPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pty.IsOpen() ? m_pty.SlavePath() : std::string();
}

int UnitSimulator::TcpPort() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tcp.Port();
}

int UnitSimulator::SerialBaud() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_serialBaud;
}

bool UnitSimulator::ReopenSerialLine()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        DropLocked(SimLine::Serial);
        if (!m_pty.Open())
            return false;
        ++m_generation;
        m_serialBaud = FallbackBaud;
        m_responder->OnLineOpened();
    }
    m_wake.Wake();
    return true;
}

void UnitSimulator::Drop(SimLine line)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        DropLocked(line);
    }
    m_wake.Wake();
}

void UnitSimulator::Send(SimLine line, const std::vector<BYTE>& bytes, bool dropWhenSent)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Queue(line, bytes, MonotonicNs());
        if (IsLineOpen(line))
            State(line).dropWhenSent = State(line).dropWhenSent || dropWhenSent;
    }
    m_wake.Wake();
}

void UnitSimulator::Freeze()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frozen = true;
}

void UnitSimulator::Thaw()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frozen = false;
    }
    m_changed.notify_all();
    m_wake.Wake();
}

void UnitSimulator::WithResponder(const std::function<void(IUnitResponder&)>& f)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        f(*m_responder);
    }
    m_wake.Wake();
}

bool UnitSimulator::WaitForResponder(const std::function<bool(IUnitResponder&)>& done,
                                     int timeoutMs) const
{
    return WaitFor(timeoutMs, [&] { return done(*m_responder); });
}

std::vector<BYTE> UnitSimulator::Received(SimLine line) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return State(line).received;
}

void UnitSimulator::ClearReceived(SimLine line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    State(line).received.clear();
}

template<class Predicate>
bool UnitSimulator::WaitFor(int timeoutMs, Predicate done) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
}

bool UnitSimulator::WaitForReceived(SimLine line, std::size_t count, int timeoutMs) const
{
    return WaitFor(timeoutMs, [&] { return State(line).received.size() >= count; });
}

bool UnitSimulator::WaitForSerialBaud(int baud, int timeoutMs) const
{
    m_wake.Wake();
    return WaitFor(timeoutMs, [&] { return m_serialBaud == baud; });
}

int UnitSimulator::TcpConnections() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tcpConnections;
}

bool UnitSimulator::WaitForTcpConnections(int count, int timeoutMs) const
{
    return WaitFor(timeoutMs, [&] { return m_tcpConnections >= count; });
}

bool UnitSimulator::WaitUntilSent(SimLine line, int timeoutMs) const
{
    return WaitFor(timeoutMs, [&] {
        const LineState& state = State(line);
        return state.toProgram.empty() && !state.dropWhenSent;
    });
}

std::uint64_t UnitSimulator::SentCount(SimLine line) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return State(line).sent;
}

std::vector<std::int64_t> UnitSimulator::ProgramGaps(SimLine line) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return State(line).programGaps;
}

std::int64_t UnitSimulator::ThreadCpuNs()
{
    clockid_t clock{};
    timespec used{};
    if (!m_thread.joinable() || pthread_getcpuclockid(m_thread.native_handle(), &clock) != 0
        || clock_gettime(clock, &used) != 0)
        return 0;
    return static_cast<std::int64_t>(used.tv_sec) * 1'000'000'000 + used.tv_nsec;
}

void UnitSimulator::NoteWritten(LineState& state, std::size_t count, std::int64_t now)
{
    state.sent += count;
    state.lastWriteNs = now;
}

void UnitSimulator::NoteReceived(LineState& state, const BYTE* data, std::size_t count, std::int64_t now)
{
    state.received.insert(state.received.end(), data, data + count);
    // The program's turn: the unit said its last, and nothing came from the program since.
    if (state.toProgram.empty() && state.lastWriteNs > state.lastReadNs)
        state.programGaps.push_back(now - state.lastWriteNs);
    state.lastReadNs = now;
}

bool UnitSimulator::IsLineOpen(SimLine line) const
{
    return line == SimLine::Serial ? m_pty.IsOpen() : m_tcp.HasClient();
}

void UnitSimulator::DropLocked(SimLine line)
{
    LineState& state = State(line);
    if (line == SimLine::Serial)
        m_pty.Close();
    else
        m_tcp.CloseClient();
    state.toProgram.clear();
    state.fromProgram.clear();
    state.dropWhenSent = false;
    ++m_generation;
    m_changed.notify_all();
}

void UnitSimulator::Queue(SimLine line, const std::vector<BYTE>& bytes, std::int64_t now)
{
    if (bytes.empty() || !IsLineOpen(line))
        return;
    LineState& state = State(line);
    state.sendPacer.StartIfIdle(now, state.toProgram.empty());
    state.toProgram.insert(state.toProgram.end(), bytes.begin(), bytes.end());
}

void UnitSimulator::Run()
{
    // Bytes leave when they have crossed the line, not up to the kernel's default 50 us later.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_nextTick = MonotonicNs() + TickMs * NsPerMs;
    while (!m_stop) {
        if (m_frozen) {
            m_changed.wait(lock, [this] { return !m_frozen || m_stop; });
            continue;
        }
        ServeOnce(lock);
        m_changed.notify_all();
    }
}

std::int64_t UnitSimulator::NextDeadline(std::int64_t now) const
{
    std::int64_t next = m_nextTick;
    const LineState& serial = m_serialState;
    // Bytes to the program reach it a receive FIFO's worth at a time, or when the line falls quiet.
    if (!serial.toProgram.empty())
        next = std::min(next, serial.sendPacer.DueAfter(std::min(serial.toProgram.size(), ReceiveFifoBytes),
                                                        m_serialBaud));
    // The program's bytes are handed on together once the last of them has crossed the line;
    // each still counts from its own arrival (see DeliverSerial).
    if (!serial.fromProgram.empty())
        next = std::min(next, serial.receivePacer.DueAfter(serial.fromProgram.size(), m_serialBaud));
    if (serial.dropWhenSent)
        next = std::min(next, now + NsPerMs);
    const LineState& tcp = m_tcpState;
    if (!tcp.toProgram.empty())
        next = std::min(next, m_tcpBaud > 0 ? tcp.sendPacer.DueAfter(std::min(tcp.toProgram.size(), TcpSegmentBytes), m_tcpBaud)
                                            : tcp.sendPacer.LineFreeAt());
    return next;
}

void UnitSimulator::RefreshSerialBaud()
{
    if (!m_pty.IsOpen())
        return;
    const int baud = m_pty.LineBaud();
    m_serialBaud = baud > 0 ? baud : FallbackBaud;
}

void UnitSimulator::ServeOnce(std::unique_lock<std::mutex>& lock)
{
    std::array<pollfd, 4> fds{};
    std::size_t count = 0;
    const auto add = [&](int fd, short events) {
        fds[count] = {fd, events, 0};
        return count++;
    };
    const std::int64_t before = MonotonicNs();
    add(m_wake.ReadFd(), POLLIN);
    const std::size_t none = 0;
    const std::size_t pty = m_pty.IsOpen() ? add(m_pty.MasterFd(), POLLIN) : none;
    const std::size_t client = m_tcp.HasClient()
        ? add(m_tcp.ClientFd(), static_cast<short>(POLLIN | (TcpDue(before) > 0 ? POLLOUT : 0)))
        : none;
    const std::size_t listener = m_tcp.IsListening() ? add(m_tcp.ListenerFd(), POLLIN) : none;
    const std::uint64_t generation = m_generation;
    // The deadline is absolute: a late wake-up delays no later byte, the pacers count from
    // when each byte was due, not from when the thread woke.
    const std::int64_t waitNs = m_awake ? 0 : std::clamp<std::int64_t>(NextDeadline(before) - before, 0, TickMs * NsPerMs);
    const timespec timeout{0, static_cast<long>(waitNs)};

    lock.unlock();
    const int ready = ppoll(fds.data(), count, &timeout, nullptr);
    lock.lock();
    if (m_stop)
        return;
    if (fds[0].revents)
        m_wake.Drain();
    const std::int64_t now = MonotonicNs();
    // The program sets its speed before it writes, and a test that waits for a speed wakes the
    // thread; otherwise the tick looks. A byte falling due never brings a new speed, so most
    // passes leave the terminal settings alone.
    if (ready > 0 || now >= m_nextTick)
        RefreshSerialBaud();
    // Descriptors opened or closed meanwhile make the poll results stale; the next pass redoes them.
    if (ready > 0 && generation == m_generation) {
        if (pty != none && fds[pty].revents)
            ReadSerial(now);
        if (client != none && (fds[client].revents & ~POLLOUT))
            ReadTcp();
        if (listener != none && fds[listener].revents)
            AcceptClient();
    }
    DeliverSerial(now);
    Tick(now);
    WriteSerial(now);
    WriteTcp(now);
}

void UnitSimulator::AcceptClient()
{
    if (!m_tcp.AcceptClient())
        return;
    m_tcpState.toProgram.clear();
    m_tcpState.dropWhenSent = false;
    ++m_tcpConnections;
    ++m_generation;
    m_responder->OnLineOpened();
}

void UnitSimulator::ReadSerial(std::int64_t now)
{
    BYTE buffer[4096];
    for (;;) {
        const ssize_t n = m_pty.Read(buffer, sizeof buffer);
        if (n <= 0)
            return;
        LineState& state = m_serialState;
        NoteReceived(state, buffer, static_cast<std::size_t>(n), now);
        // The pseudo-terminal hands the bytes over at once; a real line takes its time.
        state.receivePacer.StartIfIdle(now, state.fromProgram.empty());
        state.fromProgram.insert(state.fromProgram.end(), buffer, buffer + n);
    }
}

void UnitSimulator::ReadTcp()
{
    BYTE buffer[4096];
    for (;;) {
        const ssize_t n = m_tcp.Read(buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            DropLocked(SimLine::Tcp);
            return;
        }
        if (n < 0)
            return;
        NoteReceived(m_tcpState, buffer, static_cast<std::size_t>(n), MonotonicNs());
        std::vector<BYTE> answer;
        m_responder->OnReceive(buffer, static_cast<std::size_t>(n), answer);
        Queue(SimLine::Tcp, answer, MonotonicNs() + m_answerDelayNs);
    }
}

void UnitSimulator::DeliverSerial(std::int64_t now)
{
    LineState& state = m_serialState;
    const std::int64_t firstFreeAt = state.receivePacer.LineFreeAt();
    const std::size_t due = state.receivePacer.TakeDue(now, state.fromProgram.size(), m_serialBaud);
    const std::int64_t byteTime = LinePacer::ByteTime(m_serialBaud);
    // Byte by byte, as they came off the line: the unit answers from the moment the byte that
    // completed a request arrived, however late this pass runs.
    for (std::size_t k = 0; k < due; ++k) {
        const BYTE byte = state.fromProgram.front();
        state.fromProgram.pop_front();
        m_answer.clear();
        m_responder->OnReceive(&byte, 1, m_answer);
        Queue(SimLine::Serial, m_answer,
              firstFreeAt + static_cast<std::int64_t>(k + 1) * byteTime + m_answerDelayNs);
    }
}

void UnitSimulator::Tick(std::int64_t now)
{
    if (now < m_nextTick)
        return;
    m_nextTick = now + TickMs * NsPerMs;
    std::vector<BYTE> unasked;
    m_responder->OnTick(static_cast<DWORD>(now / NsPerMs), unasked);
    Queue(SimLine::Serial, unasked, now);
    Queue(SimLine::Tcp, unasked, now);
}

void UnitSimulator::WriteSerial(std::int64_t now)
{
    LineState& state = m_serialState;
    if (!m_pty.IsOpen())
        return;
    // The program's serial port, like a PC's UART or a USB adapter, hands bytes on a FIFO's
    // worth at a time, and the last of a burst as soon as it has crossed the line.
    const std::size_t waiting = state.toProgram.size();
    const bool handOn = state.sendPacer.CountDue(now, waiting, m_serialBaud) >= std::min(waiting, ReceiveFifoBytes);
    std::size_t due = handOn ? state.sendPacer.TakeDue(now, waiting, m_serialBaud) : 0;
    while (due > 0) {
        BYTE bytes[256];
        const std::size_t chunk = std::min(due, sizeof bytes);
        std::copy_n(state.toProgram.begin(), chunk, bytes);
        const ssize_t written = m_pty.Write(bytes, chunk);
        // The bytes have crossed the line. What the program's end cannot take any more is lost,
        // as on a real line nobody reads; kept, it would only grow the queue and wake the
        // thread for every byte to come.
        state.toProgram.erase(state.toProgram.begin(), state.toProgram.begin() + static_cast<long>(chunk));
        if (written > 0)
            NoteWritten(state, static_cast<std::size_t>(written), now);
        due -= chunk;
    }
    // A hang-up throws away what the program has not read yet; drop only once it has the bytes,
    // as a line that dies right behind the last byte would.
    if (state.dropWhenSent && SerialReadByProgram(now))
        DropLocked(SimLine::Serial);
}

bool UnitSimulator::SerialReadByProgram(std::int64_t now) const
{
    return m_serialState.toProgram.empty() && now - m_serialState.lastWriteNs >= PtySettleNs
        && m_pty.PendingForProgram() == 0;
}

std::size_t UnitSimulator::TcpDue(std::int64_t now) const
{
    const LineState& state = m_tcpState;
    const std::size_t waiting = state.toProgram.size();
    if (waiting == 0)
        return 0;
    if (m_tcpBaud <= 0)
        return now >= state.sendPacer.LineFreeAt() ? waiting : 0;
    const std::size_t crossed = state.sendPacer.CountDue(now, waiting, m_tcpBaud);
    return crossed >= std::min(waiting, TcpSegmentBytes) ? crossed : 0;
}

void UnitSimulator::WriteTcp(std::int64_t now)
{
    LineState& state = m_tcpState;
    if (!m_tcp.HasClient())
        return;
    const std::size_t due = TcpDue(now);
    if (due > 0) {
        const std::vector<BYTE> bytes(state.toProgram.begin(), state.toProgram.begin() + static_cast<long>(due));
        const ssize_t written = m_tcp.Write(bytes.data(), bytes.size());
        if (written > 0) {
            state.toProgram.erase(state.toProgram.begin(), state.toProgram.begin() + written);
            if (m_tcpBaud > 0)
                state.sendPacer.TakeDue(now, static_cast<std::size_t>(written), m_tcpBaud);
            NoteWritten(state, static_cast<std::size_t>(written), MonotonicNs());
        } else if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            DropLocked(SimLine::Tcp);
    }
    if (state.toProgram.empty() && state.dropWhenSent)
        DropLocked(SimLine::Tcp);
}
