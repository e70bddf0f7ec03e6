/*
 * Opens a nonblocking pseudo-terminal pair and keeps the slave open beside the master. Through
 * them it reads the speed and the unread bytes of the program's end. Open first closes any earlier
 * pair, so reopening hangs up the old line and may publish a new slave path.
 */
#include "PtyEndpoint.h"

#include "SerialSpeed.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

bool PtyEndpoint::Open()
{
    Close();
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return false;
    char path[PATH_MAX] = {};
    // Any failure here closes the master before returning, so a failed Open leaves no descriptor
    // behind.
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, path, sizeof path) != 0) {
        close(master);
        return false;
    }
    const int slave = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) {
        close(master);
        return false;
    }
    // Raw from the start: no echo of what the unit sends before the program sets the line up.
    termios settings{};
    if (tcgetattr(slave, &settings) == 0) {
        cfmakeraw(&settings);
        tcsetattr(slave, TCSANOW, &settings);
    }
    // A nonblocking master makes Read and Write return -1 with EAGAIN instead of waiting when
    // nothing can move.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    m_master = master;
    m_slaveKeepAlive = slave;
    m_slavePath = path;
    return true;
}

void PtyEndpoint::Close()
{
    if (m_slaveKeepAlive >= 0)
        close(m_slaveKeepAlive);
    if (m_master >= 0)
        close(m_master);
    m_master = m_slaveKeepAlive = -1;
}

int PtyEndpoint::LineBaud() const
{
    termios settings{};
    // On a master, the terminal settings are those of the slave: what the program set.
    if (m_master < 0 || tcgetattr(m_master, &settings) != 0)
        return 0;
    return TermiosSpeedToBaud(cfgetospeed(&settings));
}

int PtyEndpoint::PendingForProgram() const
{
    int pending = 0;
    // An ioctl failure reads as 0 pending, the same as an empty line.
    if (m_slaveKeepAlive < 0 || ioctl(m_slaveKeepAlive, FIONREAD, &pending) != 0)
        return 0;
    return pending;
}

ssize_t PtyEndpoint::Read(BYTE* buffer, std::size_t size)
{
    return read(m_master, buffer, size);
}

ssize_t PtyEndpoint::Write(const BYTE* data, std::size_t length)
{
    return write(m_master, data, length);
}
