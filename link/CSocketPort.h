#pragma once
#include "CSocketRingBuffer.h"
#include "CWakePipe.h"
#include "WinTypes.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// The TCP transport: a stream socket to the unit's network interface and a reader thread that
// moves received bytes into the receive ring, which keeps them like the serial ring does.
class CSocketPort
{
public:
    static constexpr int SendTimeoutMs = 1000;
    static constexpr int DefaultConnectTimeoutMs = 2000;
    static constexpr int ChunkSize = 2048;
    static constexpr int QuietWaitLimitMs = 1000;

    CSocketPort();
    virtual ~CSocketPort();
    CSocketPort(const CSocketPort&) = delete;
    CSocketPort& operator=(const CSocketPort&) = delete;

    // A stream socket bound to localAddress (dotted; empty for any) and localPort (0 for any).
    virtual BOOL Create(int localPort = 0, const std::string& localAddress = {});
    // address is dotted or a host name. Waits for the connection at most timeoutMs and starts
    // the reader; FALSE when refused, unreachable or not answered in time.
    BOOL Connect(const std::string& address, int port, int timeoutMs = DefaultConnectTimeoutMs);
    // FALSE when not every byte was handed to the network within the send time-out or the
    // connection failed.
    BOOL Send(const BYTE* data, int length);
    // Throws away the ring and what the socket holds.
    void Drain();
    void WaitForData(int quietMs);
    // Stops the reader and closes the socket; harmless when nothing is open.
    BOOL Close();

    bool HasSocket() const { return m_socket >= 0; }
    bool IsConnected() const { return m_running.load(); }
    // The peer closed or reset the connection under us.
    bool IsLineLost() const { return m_lineLost.load(); }
    CSocketRingBuffer& Ring() { return m_ring; }
    // Called on the reader thread after every chunk and when the connection is lost; set it
    // while the port is closed.
    void SetDataNotify(std::function<void()> notify) { m_notify = std::move(notify); }

private:
    void ReaderLoop();
    void Notify();
    void CloseSocket();

    int m_socket = -1;
    CSocketRingBuffer m_ring;
    CWakePipe m_wake;
    std::thread m_reader;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_lineLost{false};
    std::function<void()> m_notify;
};
