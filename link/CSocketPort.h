#pragma once
#include "CLinkPortBase.h"
#include "CSocketRingBuffer.h"
#include "WinTypes.h"

#include <string>

// The TCP transport: a stream socket to the unit's network interface and a reader thread that
// moves received bytes into the receive ring, which keeps them like the serial ring does.
class CSocketPort : public CLinkPortBase
{
public:
    static constexpr int SendTimeoutMs = 1000;
    static constexpr int ChunkSize = 2048;
    static constexpr int QuietWaitLimitMs = 1000;

    CSocketPort();
    ~CSocketPort() override;
    CSocketPort(const CSocketPort&) = delete;
    CSocketPort& operator=(const CSocketPort&) = delete;

    // A stream socket bound to localAddress (dotted; empty for any) and localPort (0 for any).
    virtual BOOL Create(int localPort = 0, const std::string& localAddress = {});
    // address is dotted or a host name. Starts the connection and the reader without waiting
    // for the peer; FALSE when the address cannot be used or the connection fails at once.
    BOOL Connect(const std::string& address, int port);
    // FALSE when not every byte was handed to the network within the send time-out or the
    // connection failed.
    BOOL Send(const BYTE* data, int length);
    // Throws away the ring and what the socket holds.
    void Drain();
    void WaitForData(int quietMs);
    // Stops the reader and closes the socket; harmless when nothing is open.
    BOOL Close();

    bool HasSocket() const { return m_socket >= 0; }
    bool IsConnected() const { return IsReaderRunning(); }
    CSocketRingBuffer& Ring() { return m_ring; }

private:
    ReadResult ReadSome(int fd, short revents, BYTE* buffer, int size, int* count) override;
    void CloseSocket();

    int m_socket = -1;
    CSocketRingBuffer m_ring;
};
