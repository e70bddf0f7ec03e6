#pragma once

// A pipe that wakes a thread blocked in poll(): the waiting thread polls ReadFd() next to its
// real descriptor, any other thread calls Wake(). Self-pipe rather than eventfd keeps us POSIX.
class CWakePipe
{
public:
    CWakePipe();
    ~CWakePipe();
    CWakePipe(const CWakePipe&) = delete;
    CWakePipe& operator=(const CWakePipe&) = delete;

    bool IsValid() const { return m_fds[0] >= 0; }
    int ReadFd() const { return m_fds[0]; }
    void Wake();
    // Empties the pipe so that the next poll() blocks again.
    void Drain();

private:
    int m_fds[2] = {-1, -1};
};
