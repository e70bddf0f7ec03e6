/*
 * Keeps received bytes in a fixed-size circular buffer guarded by one mutex and finds
 * flag-delimited link frames in it. A reader stores bytes through Append, or through AppendLocked
 * followed by WakeWaiters. Consumers read, clear, or block in WaitForQuiet, WaitForBytes or
 * WaitForFrame on two condition variables. Every append bumps a chunk counter that WaitForQuiet
 * watches, but the frame condition is signalled only when bytes land in an empty ring or carry a
 * flag.
 */
#include "CCommRingBuffer.h"

#include "LinkFrame.h"

#include <algorithm>
#include <chrono>

namespace {
constexpr BYTE FrameFlag = 0x7E;
// Header, control, unit and CRC lie between the flags of the shortest frame.
constexpr int ShortestFrameTail = 8;
} // namespace

CCommRingBuffer::CCommRingBuffer(int size) : m_size(size), m_data(static_cast<size_t>(size))
{
}

int CCommRingBuffer::GetCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count;
}

void CCommRingBuffer::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ClearLocked();
}

void CCommRingBuffer::ClearLocked()
{
    m_readPos = m_writePos = m_count = 0;
}

int CCommRingBuffer::Read(BYTE* buffer, int maximum)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A negative maximum reads nothing, and anything above m_count is cut to m_count, so
    // DropLocked never passes the stored bytes.
    const int count = std::min(std::max(maximum, 0), m_count);
    for (int i = 0; i < count; ++i)
        buffer[i] = m_data[static_cast<size_t>((m_readPos + i) % m_size)];
    DropLocked(count);
    return count;
}

void CCommRingBuffer::DropLocked(int count)
{
    // No bounds check here; every caller passes at most m_count.
    m_readPos = (m_readPos + count) % m_size;
    m_count -= count;
}

int CCommRingBuffer::GetFrameLength()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return FrameLengthLocked();
}

// Changes the ring even when it returns 0: each flag that closes fewer than ShortestFrameTail
// bytes is dropped with everything before it. Example: A B flag b1..b7 flag drops A B flag at the
// first flag, then returns 8, a count that includes the closing flag.
int CCommRingBuffer::FrameLengthLocked()
{
    int length = 0;
    int scanned = 0;
    while (scanned < m_count) {
        const BYTE byte = m_data[static_cast<size_t>((m_readPos + scanned) % m_size)];
        ++scanned;
        ++length;
        if (byte != FrameFlag)
            continue;
        if (length >= ShortestFrameTail)
            return length;
        DropLocked(scanned);
        scanned = 0;
        length = 0;
    }
    return 0;
}

bool CCommRingBuffer::IsFrameUnderwayLocked() const
{
    // Bytes before any flag are no frame of ours, and a full ring waits for nothing more: the
    // link is to deal with them at once.
    if (m_count == 0 || m_count == m_size || m_data[static_cast<size_t>(m_readPos)] != FrameFlag)
        return false;
    // As FrameLengthLocked scans behind the opening flag, without dropping anything.
    int length = 0;
    // Starts at place 1 so the opening flag checked above is not counted; a short span resets the
    // length rather than ending the scan.
    for (int scanned = 1; scanned < m_count; ++scanned) {
        ++length;
        if (m_data[static_cast<size_t>((m_readPos + scanned) % m_size)] != FrameFlag)
            continue;
        if (length >= ShortestFrameTail)
            return false;
        length = 0;
    }
    return true;
}

int CCommRingBuffer::FrameBytesToComeLocked() const
{
    // Opening flag, header, control, unit, command and length byte; then the data, the CRC and
    // the closing flag.
    constexpr int LengthByteAt = 1 + LINK_HEADER_BYTES + 3;
    constexpr int BytesBesideData = LengthByteAt + 1 + 2 + 1;
    // With m_count at or below LengthByteAt, the length byte has not arrived yet.
    if (m_count <= LengthByteAt || !IsFrameUnderwayLocked())
        return 0;
    const auto at = [this](int place) { return m_data[static_cast<size_t>((m_readPos + place) % m_size)]; };
    for (int place = 1; place <= LengthByteAt; ++place) {
        const BYTE byte = at(place);
        // Another header, or a stuffed byte that moves the length byte: the length is not known.
        if (byte == LINK_ESCAPE || (place <= LINK_HEADER_BYTES && byte != LINK_HEADER[place - 1]))
            return 0;
    }
    // The whole frame is BytesBesideData plus the length byte's value. A length of 20 with
    // BytesBesideData + 15 bytes held leaves 5 to come, and the result is 0 once more than that is
    // held.
    return std::max(BytesBesideData + at(LengthByteAt) - m_count, 0);
}

int CCommRingBuffer::Append(const BYTE* data, int length)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const int stored = AppendLocked(data, length);
    lock.unlock();
    WakeWaiters();
    return stored;
}

int CCommRingBuffer::AppendLocked(const BYTE* data, int length)
{
    // Only the free space is filled and the rest of data is lost, yet the call still counts as a
    // chunk.
    const int stored = std::min(std::max(length, 0), m_size - m_count);
    bool flag = false;
    for (int i = 0; i < stored; ++i) {
        m_data[static_cast<size_t>(m_writePos)] = data[i];
        m_writePos = (m_writePos + 1) % m_size;
        flag = flag || data[i] == FrameFlag;
    }
    // Taken before m_count grows: a chunk into an empty ring wakes WaitForBytes, and one carrying
    // a flag may close a frame for WaitForFrame.
    const bool wasEmpty = m_count == 0;
    m_count += stored;
    ++m_chunks;
    if (stored > 0 && (wasEmpty || flag))
        m_frameWakeDue = true;
    return stored;
}

void CCommRingBuffer::WakeWaiters()
{
    m_chunkArrived.notify_all();
    // Atomic because WakeWaiters runs outside the lock; the exchange means one due wake is
    // consumed by one notify.
    if (m_frameWakeDue.exchange(false))
        m_frameArrived.notify_all();
}

void CCommRingBuffer::WaitForQuiet(int quietMs, int limitMs)
{
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::milliseconds(limitMs);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        const std::uint64_t seen = m_chunks;
        // Each pass opens a fresh quiet window, cut at the overall limit. With quietMs 50 and
        // limitMs 1000, a chunk every 30 ms keeps the caller waiting the full second, while a 50
        // ms gap ends the wait early.
        const auto until = std::min(Clock::now() + std::chrono::milliseconds(quietMs), limit);
        const bool arrived = m_chunkArrived.wait_until(lock, until, [&] { return m_chunks != seen; });
        if (!arrived || Clock::now() >= limit)
            return;
    }
}

int CCommRingBuffer::WaitForBytes(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate is checked before any wait, so bytes already held return at once; after a
    // timeout the count may be 0.
    m_frameArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_count > 0; });
    return m_count;
}

int CCommRingBuffer::WaitForFrame(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    int length = 0;
    // Each evaluation may drop stray bytes through FrameLengthLocked, and the last evaluation's
    // result is what gets returned.
    m_frameArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [&] { return (length = FrameLengthLocked()) > 0; });
    return length;
}
