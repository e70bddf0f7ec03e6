#pragma once
#include "WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

// The receive ring of a transport. The reader thread appends whole chunks; the user-interface
// thread reads, purges and scans for frames. Every position and the count change only under
// the ring's lock.
class CCommRingBuffer
{
public:
    static constexpr int DefaultSize = 10240;

    explicit CCommRingBuffer(int size = DefaultSize);
    virtual ~CCommRingBuffer() = default;
    CCommRingBuffer(const CCommRingBuffer&) = delete;
    CCommRingBuffer& operator=(const CCommRingBuffer&) = delete;

    int GetSize() const { return m_size; }
    int GetCount() const;
    void Clear();
    // Copies up to maximum bytes out of the ring; returns how many.
    int Read(BYTE* buffer, int maximum);
    // Length of the first complete frame behind an opening flag the caller has already taken:
    // a flag among the first seven bytes is a fresh opening flag and is dropped with everything
    // before it; the first flag at the eighth place or later closes the frame. 0 when no frame
    // is complete yet.
    int GetFrameLength();
    // The ring begins with an opening flag whose frame has not been closed yet (scanned as
    // GetFrameLength scans behind it). Does not change the ring.
    bool IsFrameUnderwayLocked() const;
    // How many bytes the frame under way still lacks by the length byte in its payload; 0 when
    // none is under way or its length is not there yet. Stuffing and a length byte that says
    // less than the data (bulk frames) make the frame longer, never shorter.
    int FrameBytesToComeLocked() const;

    // Stores what fits and drops the rest; returns the bytes stored. Every call counts as a
    // chunk for WaitForQuiet, even when the ring was full.
    int Append(const BYTE* data, int length);
    // Returns once no chunk has arrived for quietMs, or after limitMs in all, so that a line that
    // never falls quiet cannot hold the caller.
    void WaitForQuiet(int quietMs, int limitMs);
    // The count, as soon as there is a byte to read, or after at most timeoutMs.
    int WaitForBytes(int timeoutMs);
    // GetFrameLength, as soon as a frame is complete, or after at most timeoutMs. Only a chunk
    // that could close a frame wakes the waiter, not every byte of a long one.
    int WaitForFrame(int timeoutMs);

    // For a reader or a purge that must touch the driver and the ring in one step. A reader
    // calls WakeWaiters once it has let go of the lock, so that the woken waiter does not run
    // straight into the lock still held.
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_mutex); }
    int AppendLocked(const BYTE* data, int length);
    void WakeWaiters();
    void ClearLocked();

private:
    void DropLocked(int count);
    int FrameLengthLocked();

    mutable std::mutex m_mutex;
    std::condition_variable m_chunkArrived;
    // Woken when the ring turns non-empty or a flag arrives.
    std::condition_variable m_frameArrived;
    std::atomic<bool> m_frameWakeDue{false};
    std::uint64_t m_chunks = 0;
    int m_readPos = 0;
    int m_writePos = 0;
    int m_count = 0;
    const int m_size;
    std::vector<BYTE> m_data;
};
