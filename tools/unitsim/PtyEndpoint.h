#pragma once
#include "WinTypes.h"

#include <cstddef>
#include <string>
#include <sys/types.h>

// The unit's end of a pseudo-terminal: the simulator holds the master, the program opens the
// slave path like any serial device. A slave descriptor is kept open here as well, so that the
// line (and the speed the program set on it) survives the program closing and reopening it.
class PtyEndpoint
{
public:
    PtyEndpoint() = default;
    ~PtyEndpoint() { Close(); }
    PtyEndpoint(const PtyEndpoint&) = delete;
    PtyEndpoint& operator=(const PtyEndpoint&) = delete;

    bool Open();
    // Hangs the line up: the program's end sees the device gone.
    void Close();
    bool IsOpen() const { return m_master >= 0; }
    int MasterFd() const { return m_master; }
    const std::string& SlavePath() const { return m_slavePath; }
    // The speed the program set on its end of the line, in baud; 0 when unknown.
    int LineBaud() const;

    // Bytes the program has not read yet from its end of the line.
    int PendingForProgram() const;

    ssize_t Read(BYTE* buffer, std::size_t size);
    ssize_t Write(const BYTE* data, std::size_t length);

private:
    int m_master = -1;
    int m_slaveKeepAlive = -1;
    std::string m_slavePath;
};
