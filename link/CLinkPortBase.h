#pragma once
#include "CCommRingBuffer.h"
#include "CWakePipe.h"
#include "WinTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

// What the serial and the TCP transport share: the open descriptor, the reader thread that
// moves what arrives into the receive ring, the lost-line flag, and the engine's own wait on
// the line.
//
// While the engine waits for an answer it polls the descriptor itself, next to a pipe the
// reader pokes, and moves the bytes into the ring under the ring's lock as the reader would;
// the reader stands aside meanwhile once bytes come. The bytes always pass through the ring;
// the engine just does not have to wait for the reader thread to be scheduled before it sees
// them.
class CLinkPortBase
{
public:
    virtual ~CLinkPortBase();
    CLinkPortBase(const CLinkPortBase&) = delete;
    CLinkPortBase& operator=(const CLinkPortBase&) = delete;

    // The line went away under the open transport (device gone, peer closed).
    bool IsLineLost() const { return m_lineLost.load(); }
    CCommRingBuffer& ReceiveRing() { return m_ring; }

    // Called when the line is lost and after every chunk that leaves no frame half-way in the
    // ring (a frame complete, or bytes that are no frame's start): on the reader thread, or on
    // the engine's when its own wait took the chunk. Set it while the transport is closed. It
    // only has to wake whoever polls the link.
    void SetDataNotify(std::function<void()> notify) { m_notify = std::move(notify); }

    // The engine's waits: the ring's count as soon as there is a byte, or the length of the
    // first complete frame as soon as there is one; 0 after timeoutMs without.
    int WaitForBytes(int timeoutMs);
    int WaitForFrame(int timeoutMs);
    // Bytes are in the ring or waiting on the line; does not wait.
    bool HasInput();
    // Milliseconds since bytes last came in from the line, or since the reader started when
    // none have.
    int MsSinceLastByte() const;
    // While the engine waits for a frame it reads the line itself and the reader thread stands
    // aside, so that every byte wakes one thread, not two. Nothing else may run meanwhile:
    // the engine says when it is done.
    void SetEngineHoldsLine(bool holds);

protected:
    enum class ReadResult { Data, Nothing, Lost };

    // ring belongs to the transport and outlives the reader; chunkSize is the most one read
    // takes.
    CLinkPortBase(CCommRingBuffer& ring, int chunkSize);

    // How long one byte takes on the line; 0 where the line keeps no pace of its own (TCP).
    virtual std::int64_t ByteTimeNs() const { return 0; }

    // One non-blocking read of the descriptor into buffer; revents are what poll reported.
    // Tells a real end of the line from a read that found nothing.
    virtual ReadResult ReadSome(int fd, short revents, BYTE* buffer, int size, int* count) = 0;

    // Starts the reader on fd; false (and nothing started) when no thread could be made.
    bool StartReader(int fd);
    // Stops the reader and waits for its end; harmless when none runs.
    void StopReader();
    bool IsReaderRunning() const { return m_running.load(); }
    bool IsWakeValid() const { return m_wake.IsValid() && m_arrived.IsValid(); }
    void MarkLineLost();
    void ResetLineLost() { m_lineLost = false; }

private:
    void ReaderLoop();
    // On a paced line, the reader waits out the time the rest of a frame under way needs
    // before it looks at the line again, so that the rest comes in one read rather than one
    // wake-up per chunk the line hands over. The wake pipe still ends the wait.
    void WaitForRestOfFrame();
    // Whether the reader leaves the line to the engine this time round (see
    // SetEngineHoldsLine).
    bool StandAside();
    // Reads what the descriptor holds into the ring in one step under the ring's lock, so that
    // a purge finds nothing in between; false when the line is gone. byReader: the reader
    // thread calls, not the engine's wait.
    bool PullChunk(short revents, bool byReader);
    template <class Wanted>
    int WaitOnLine(int timeoutMs, Wanted wanted);
    void Notify();

    CCommRingBuffer& m_ring;
    int m_fd = -1;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_lineLost{false};
    // Set while the engine waits on the line, so the reader tells it of the bytes it took.
    std::atomic<bool> m_engineWaiting{false};
    // Set while the engine alone reads the line.
    std::atomic<bool> m_engineHoldsLine{false};
    // Set while the reader watches only its wake pipe because the engine holds the line.
    std::atomic<bool> m_readerAside{false};
    // Tick count of the last bytes taken from the line.
    std::atomic<DWORD> m_lastByteTick{0};
    CWakePipe m_wake;
    CWakePipe m_arrived;
    std::thread m_reader;
    std::vector<BYTE> m_readerChunk;
    // What the frame under way lacked after the reader's last chunk (the reader's own).
    int m_frameBytesToCome = 0;
    std::vector<BYTE> m_engineChunk;
    std::function<void()> m_notify;
};
