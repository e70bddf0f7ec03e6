#pragma once
#include "CWakePipe.h"
#include "IUnitResponder.h"
#include "LinePacer.h"
#include "PtyEndpoint.h"
#include "TcpEndpoint.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class SimLine { Serial, Tcp };

// A unit at the far end of a serial line (a pseudo-terminal) and of a loopback TCP listener.
// Its own thread moves the bytes: on the serial line at the speed the program set on it, so
// timing behaves like a real line; the responder decides what the unit answers.
class UnitSimulator
{
public:
    static constexpr int TickMs = 10;
    static constexpr int NoTcp = -1;
    // A pseudo-terminal starts at this speed until the program sets its own.
    static constexpr int FallbackBaud = 38400;
    // A 16550 UART's receive trigger level: the bytes the program's port collects before it
    // hands them on while more are coming.
    static constexpr std::size_t ReceiveFifoBytes = 14;

    // A unit on a line: what it takes from the last byte of a request to the first byte of
    // its answer, and the speed its TCP interface passes bytes on at (a TCP answer goes out
    // whole once its last byte would have crossed the line).
    static constexpr int LineAnswerDelayUs = 3000;
    static constexpr int LineTcpBaud = 115200;

    struct Options
    {
        bool serial = true;
        // 0: a free port the system picks; NoTcp: no listener; else 1024-65535.
        int tcpPort = 0;
        int answerDelayUs = LineAnswerDelayUs;
        // 0: TCP bytes go out as soon as the unit has them.
        int tcpBaud = LineTcpBaud;
        // Looks at its lines again at once instead of sleeping until the next byte is due, as a
        // unit's own processor never sleeps: nothing the program sends then has to wake the
        // simulator, work the kernel would count as the program's (for measurements of the
        // program's CPU time; the pace is the same).
        bool awake = false;
        // No pace but the serial line's speed: answers at once, TCP as fast as it goes (for
        // measurements of the program's own turn-around).
        static Options Fast(bool serial = true, int tcpPort = 0) { return Options{serial, tcpPort, 0, 0}; }
    };

    explicit UnitSimulator(std::unique_ptr<IUnitResponder> responder);
    ~UnitSimulator();
    UnitSimulator(const UnitSimulator&) = delete;
    UnitSimulator& operator=(const UnitSimulator&) = delete;

    bool Start(const Options& options);
    void Stop();

    std::string SerialPath() const;
    int TcpPort() const;
    // The speed last read from the serial line, in baud.
    int SerialBaud() const;

    // Hangs the serial line up and opens a fresh one (a new path).
    bool ReopenSerialLine();
    // Serial: hangs the line up. TCP: closes the connected client; the listener stays.
    void Drop(SimLine line);
    // Sends bytes as the unit, behind anything it is sending already; with dropWhenSent the
    // line is dropped as soon as they are out, for a line that dies in mid-frame.
    void Send(SimLine line, const std::vector<BYTE>& bytes, bool dropWhenSent = false);

    // The unit stops dead, as a process stopped by a signal: it reads nothing and answers
    // nothing; what the program sends waits in the lines. Thaw goes on, and what came meanwhile
    // is then answered in turn, late.
    void Freeze();
    void Thaw();

    // Runs f with the responder while the simulator's thread stands still, for a test or a
    // console that changes what the unit holds.
    void WithResponder(const std::function<void(IUnitResponder&)>& f);

    // Waits until done holds for the responder, checked whenever the simulator's thread has
    // run; false after timeoutMs.
    bool WaitForResponder(const std::function<bool(IUnitResponder&)>& done, int timeoutMs) const;

    // Everything that came in on the line so far (also before the responder got it).
    std::vector<BYTE> Received(SimLine line) const;
    void ClearReceived(SimLine line);
    bool WaitForReceived(SimLine line, std::size_t count, int timeoutMs) const;
    // Until the simulator has seen the program set this speed on the serial line.
    bool WaitForSerialBaud(int baud, int timeoutMs) const;
    // Connections accepted on the TCP listener so far.
    int TcpConnections() const;
    bool WaitForTcpConnections(int count, int timeoutMs) const;
    // Until nothing waits to go out on the line and a pending drop has happened.
    bool WaitUntilSent(SimLine line, int timeoutMs) const;

    // For measurements of the program on the line. Bytes the unit has put on the line so far.
    std::uint64_t SentCount(SimLine line) const;
    // The program's turn-around, in nanoseconds: from the unit's last byte out to the program's
    // next byte in, once for each frame the program starts after the unit has fallen quiet.
    std::vector<std::int64_t> ProgramGaps(SimLine line) const;
    // CPU time used by the simulator's own thread, so that a measurement can leave it out.
    std::int64_t ThreadCpuNs();

private:
    struct LineState
    {
        std::deque<BYTE> toProgram;
        std::deque<BYTE> fromProgram; // serial only: waiting for their time on the wire
        LinePacer sendPacer;
        LinePacer receivePacer;
        std::vector<BYTE> received;
        bool dropWhenSent = false;
        std::int64_t lastWriteNs = 0;
        std::int64_t lastReadNs = 0;
        std::uint64_t sent = 0;
        std::vector<std::int64_t> programGaps;
    };

    void Run();
    void RefreshSerialBaud();
    void ServeOnce(std::unique_lock<std::mutex>& lock);
    // When the thread next has something to do, on the monotonic clock.
    std::int64_t NextDeadline(std::int64_t now) const;
    void AcceptClient();
    void ReadSerial(std::int64_t now);
    void ReadTcp();
    void DeliverSerial(std::int64_t now);
    void Tick(std::int64_t now);
    void WriteSerial(std::int64_t now);
    bool SerialReadByProgram(std::int64_t now) const;
    void WriteTcp(std::int64_t now);
    // TCP bytes waiting whose time has come.
    std::size_t TcpDue(std::int64_t now) const;
    void NoteWritten(LineState& state, std::size_t count, std::int64_t now);
    void NoteReceived(LineState& state, const BYTE* data, std::size_t count, std::int64_t now);
    void Queue(SimLine line, const std::vector<BYTE>& bytes, std::int64_t now);
    void DropLocked(SimLine line);
    bool IsLineOpen(SimLine line) const;
    LineState& State(SimLine line) { return line == SimLine::Serial ? m_serialState : m_tcpState; }
    const LineState& State(SimLine line) const
    {
        return line == SimLine::Serial ? m_serialState : m_tcpState;
    }
    template<class Predicate>
    bool WaitFor(int timeoutMs, Predicate done) const;

    std::unique_ptr<IUnitResponder> m_responder;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    mutable CWakePipe m_wake;
    std::thread m_thread;
    bool m_stop = false;
    bool m_frozen = false;
    // Raised whenever a descriptor is opened or closed, so that stale poll results are ignored.
    std::uint64_t m_generation = 0;
    PtyEndpoint m_pty;
    TcpEndpoint m_tcp;
    int m_serialBaud = FallbackBaud;
    std::int64_t m_answerDelayNs = 0;
    int m_tcpBaud = 0;
    bool m_awake = false;
    int m_tcpConnections = 0;
    std::int64_t m_nextTick = 0;
    LineState m_serialState;
    LineState m_tcpState;
    std::vector<BYTE> m_answer; // the responder's answer to one byte, reused
};
