#pragma once
// Pseudo-terminal test rigs for the updater's serial link: a test unit answering on the far side
// of a pty, and a relay between two ptys (for an outside XMODEM receiver). Their threads wait
// only in poll() with time-outs and stop on request.
#include "CSerialLink.h"
#include "CUnitPeer.h"
#include "FakeClock.h"

#include <atomic>
#include <string>
#include <thread>

// One pseudo-terminal: the updater opens SlavePath(); the rig works the master side.
class CPty
{
public:
    CPty();
    ~CPty();
    CPty(const CPty&) = delete;
    CPty& operator=(const CPty&) = delete;

    bool IsValid() const { return m_master >= 0; }
    const std::string& SlavePath() const { return m_slavePath; }
    int Master() const { return m_master; }
    int Slave() const { return m_slave; }
    // The speed the updater set on the line (0 when unknown).
    int LineSpeed() const;

private:
    int m_master = -1;
    int m_slave = -1; // held open so the master never sees a hang-up between the updater's opens
    std::string m_slavePath;
};

// A CUnitPeer answering on a pty from its own thread.
class CPtyUnit
{
public:
    explicit CPtyUnit(PeerOptions options);
    ~CPtyUnit();

    const std::string& Path() const { return m_pty.SlavePath(); }
    // Stops the thread; the peer may be inspected afterwards.
    void Stop();
    const CUnitPeer& Peer() const { return m_peer; }
    // Bytes the unit has taken from the line, and bytes it has put on the line in answer (the
    // answer counted before the bytes that caused it).
    size_t BytesTaken() const { return m_taken.load(); }
    size_t BytesAnswered() const { return m_answered.load(); }

private:
    void Run();

    CPty m_pty;
    CUnitPeer m_peer;
    std::atomic<size_t> m_taken{0};
    std::atomic<size_t> m_answered{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Joins a pty to a socket: the updater opens the pty, an outside program gets the socket as its
// standard input and output. (A socket, not a second pty: a program that flushes its terminal
// as it exits could otherwise throw away its own last answer before the relay has read it.)
class CPtyRelay
{
public:
    CPtyRelay();
    ~CPtyRelay();

    bool IsValid() const { return m_near.IsValid() && m_farPeer >= 0; }
    const std::string& NearPath() const { return m_near.SlavePath(); }
    // The outside program's end.
    int FarEnd() const { return m_farPeer; }
    void Stop();

private:
    void Run();

    CPty m_near;
    int m_farRelay = -1;
    int m_farPeer = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The serial link on the fake clock. A wait lets the whole waited time pass on the fake clock
// only once nothing can come any more: the unit has taken every byte sent to it and all it
// answered has arrived. So a loaded machine, where the unit's thread runs late, never turns a
// prompt answer into a time-out, and a unit that stays silent costs little real time.
class CClockedLink : public IFlashTransport
{
public:
    CClockedLink(CSerialLink& link, FakeClock& clock, const CPtyUnit& unit) : m_link(link), m_clock(clock), m_unit(unit) {}

    BOOL Open(const std::string& portName, int baudRate) override;
    BOOL Close() override;
    BOOL IsOpen() const override { return m_link.IsOpen(); }
    int ReadByte() override;
    BOOL Write(const BYTE* data, int length) override;
    void Flush() override;
    void WaitReadable(DWORD ms) override;
    void Idle(DWORD ms) override { m_clock.Advance(ms); }

private:
    // Waits (in real time, bounded only against a broken rig) until the line is still.
    void Settle();
    bool IsStill() const;

    CSerialLink& m_link;
    FakeClock& m_clock;
    const CPtyUnit& m_unit;
    size_t m_written = 0;
    size_t m_read = 0;
};
