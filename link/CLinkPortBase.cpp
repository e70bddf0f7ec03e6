#include "CLinkPortBase.h"

#include "TickSource.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <system_error>

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline)
{
    // Rounded up, so that a wait of 1 ms really waits rather than returning at once.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

} // namespace

CLinkPortBase::CLinkPortBase(CCommRingBuffer& ring, int chunkSize)
    : m_ring(ring), m_readerChunk(static_cast<size_t>(chunkSize)), m_engineChunk(static_cast<size_t>(chunkSize))
{
}

CLinkPortBase::~CLinkPortBase()
{
    // The transport stops its reader before its own members go; this is the last resort.
    StopReader();
}

bool CLinkPortBase::StartReader(int fd)
{
    StopReader();
    m_fd = fd;
    m_lineLost = false;
    m_lastByteTick = GetTickCount();
    m_arrived.Drain();
    m_running = true;
    try {
        m_reader = std::thread(&CLinkPortBase::ReaderLoop, this);
    } catch (const std::system_error&) {
        m_running = false;
        m_fd = -1;
        return false;
    }
    return true;
}

void CLinkPortBase::StopReader()
{
    m_running = false;
    m_engineHoldsLine = false;
    if (m_reader.joinable()) {
        m_wake.Wake();
        m_reader.join();
    }
    m_wake.Drain();
    m_arrived.Drain();
    m_fd = -1;
}

void CLinkPortBase::MarkLineLost()
{
    if (!m_lineLost.exchange(true))
        Notify();
}

void CLinkPortBase::Notify()
{
    if (m_notify)
        m_notify();
}

bool CLinkPortBase::PullChunk(short revents, bool byReader)
{
    std::vector<BYTE>& buffer = byReader ? m_readerChunk : m_engineChunk;
    auto lock = m_ring.Lock();
    int count = 0;
    const ReadResult result = ReadSome(m_fd, revents, buffer.data(), static_cast<int>(buffer.size()), &count);
    if (result == ReadResult::Data) {
        m_ring.AppendLocked(buffer.data(), count);
        m_lastByteTick = GetTickCount();
    }
    // The program is woken once a frame is whole, not for every chunk of it: a poll answer
    // crosses a serial line in several, and the link only takes complete frames.
    const bool frameUnderway = m_ring.IsFrameUnderwayLocked();
    if (byReader)
        m_frameBytesToCome = frameUnderway ? m_ring.FrameBytesToComeLocked() : 0;
    lock.unlock();
    if (result == ReadResult::Nothing)
        return true;
    // The engine may be waiting on the line right now and have missed what we took.
    const bool tellEngine = byReader && m_engineWaiting;
    if (result == ReadResult::Lost) {
        MarkLineLost();
    } else {
        m_ring.WakeWaiters();
        if (!frameUnderway)
            Notify();
    }
    if (tellEngine)
        m_arrived.Wake();
    return result == ReadResult::Data;
}

void CLinkPortBase::ReaderLoop()
{
    while (m_running && !m_lineLost) {
        const bool aside = StandAside();
        pollfd fds[2] = {{aside ? -1 : m_fd, POLLIN, 0}, {m_wake.ReadFd(), POLLIN, 0}};
        const int ready = poll(fds, 2, -1);
        m_readerAside = false;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[1].revents) {
            m_wake.Drain();
            continue;
        }
        // Bytes that came while the engine holds the line are the engine's to take.
        if (fds[0].revents && m_engineHoldsLine)
            continue;
        // The device is gone: stop reading; the transport's close still joins us.
        if (fds[0].revents && !PullChunk(fds[0].revents, true))
            break;
        if (fds[0].revents)
            WaitForRestOfFrame();
    }
}

void CLinkPortBase::WaitForRestOfFrame()
{
    // Bounded, so that a length byte that promises more than comes delays the frame little.
    constexpr std::int64_t LongestWaitNs = 5'000'000;
    const std::int64_t waitNs = std::min(m_frameBytesToCome * ByteTimeNs(), LongestWaitNs);
    m_frameBytesToCome = 0;
    if (waitNs <= 0)
        return;
    pollfd wake{m_wake.ReadFd(), POLLIN, 0};
    const timespec span{static_cast<time_t>(waitNs / 1'000'000'000), static_cast<long>(waitNs % 1'000'000'000)};
    // Whatever woke it (time, a stop, the engine letting go), the loop's next look sorts out.
    ppoll(&wake, 1, &span, nullptr);
}

bool CLinkPortBase::StandAside()
{
    if (!m_engineHoldsLine)
        return false;
    // Announced before the second look, so that an engine letting go in between either is
    // seen here or sees us aside and wakes us.
    m_readerAside = true;
    if (m_engineHoldsLine)
        return true;
    m_readerAside = false;
    return false;
}

template <class Wanted>
int CLinkPortBase::WaitOnLine(int timeoutMs, Wanted wanted)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    // Announced before the ring is looked at: whatever the reader appends after the look wakes
    // us through the pipe.
    m_engineWaiting = true;
    int found = 0;
    for (;;) {
        found = wanted();
        const int left = MillisecondsLeft(deadline);
        if (found > 0 || left == 0)
            break;
        // A lost line keeps reporting a hang-up: the wait then only runs out its time.
        const bool watchLine = m_running && !m_lineLost;
        pollfd fds[2] = {{watchLine ? m_fd : -1, POLLIN, 0}, {m_arrived.ReadFd(), POLLIN, 0}};
        if (poll(fds, 2, left) <= 0)
            continue;
        if (fds[1].revents)
            m_arrived.Drain();
        if (fds[0].revents)
            PullChunk(fds[0].revents, false);
    }
    m_engineWaiting = false;
    return found;
}

int CLinkPortBase::WaitForBytes(int timeoutMs)
{
    return WaitOnLine(timeoutMs, [this] { return m_ring.GetCount(); });
}

int CLinkPortBase::WaitForFrame(int timeoutMs)
{
    return WaitOnLine(timeoutMs, [this] { return m_ring.GetFrameLength(); });
}

void CLinkPortBase::SetEngineHoldsLine(bool holds)
{
    // Taking the line wakes nobody: the reader stands aside only when bytes come while the
    // engine holds it, so the many holds that find their frame waiting, or nothing at all,
    // cost the reader no wake-up. Letting go wakes it only if it did stand aside.
    m_engineHoldsLine = holds;
    if (!holds && m_readerAside)
        m_wake.Wake();
}

int CLinkPortBase::MsSinceLastByte() const
{
    return MsSince(m_lastByteTick.load());
}

bool CLinkPortBase::HasInput()
{
    if (m_ring.GetCount() > 0)
        return true;
    if (!m_running || m_lineLost)
        return false;
    pollfd line{m_fd, POLLIN, 0};
    return poll(&line, 1, 0) > 0 && (line.revents & POLLIN);
}
