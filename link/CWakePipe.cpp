#include "CWakePipe.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

CWakePipe::CWakePipe()
{
    if (pipe(m_fds) != 0) {
        m_fds[0] = m_fds[1] = -1;
        return;
    }
    for (int fd : m_fds) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

CWakePipe::~CWakePipe()
{
    for (int fd : m_fds)
        if (fd >= 0)
            close(fd);
}

void CWakePipe::Wake()
{
    const char byte = 1;
    // A full pipe already wakes the reader, so EAGAIN is fine to ignore.
    while (write(m_fds[1], &byte, 1) < 0 && errno == EINTR) {
    }
}

void CWakePipe::Drain()
{
    char buffer[64];
    while (read(m_fds[0], buffer, sizeof buffer) > 0) {
    }
}
