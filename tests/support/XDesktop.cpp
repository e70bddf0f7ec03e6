#include "XDesktop.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <QByteArray>

#include <csignal>
#include <cstdlib>
#include <string>
#include <algorithm>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

XDesktop* XDesktop::s_desktop = nullptr;

namespace {

pid_t Spawn(const std::vector<std::string>& arguments, int keepFd = -1)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd)
            close(fd);
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

void End(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// The display number the server writes to the pipe once it listens.
int ReadDisplayNumber(int fd)
{
    std::string text;
    pollfd waiting{fd, POLLIN, 0};
    while (poll(&waiting, 1, 30000) > 0) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n')
            break;
        text += c;
    }
    return text.empty() ? -1 : std::atoi(text.c_str());
}

} // namespace

bool XDesktop::Start(bool windowManager, QString* why)
{
    if (s_desktop)
        return true;
    int ready[2];
    if (pipe(ready) != 0) {
        *why = QStringLiteral("no pipe");
        return false;
    }
    auto* desktop = new XDesktop;
    desktop->m_server = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1920x1080x24",
                               "-nolisten", "tcp", "-noreset", "+extension", "XTEST"},
                              ready[1]);
    close(ready[1]);
    const int number = ReadDisplayNumber(ready[0]);
    close(ready[0]);
    const std::string name = ":" + std::to_string(number);
    if (number >= 0)
        desktop->m_display = XOpenDisplay(name.c_str());
    if (!desktop->m_display) {
        *why = QStringLiteral("Xvfb did not start (is the xvfb package installed?)");
        delete desktop;
        return false;
    }
    setenv("DISPLAY", name.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (windowManager)
        desktop->m_windowManager = Spawn({"openbox", "--sm-disable"});
    s_desktop = desktop;
    return true;
}

void XDesktop::Stop()
{
    delete s_desktop;
    s_desktop = nullptr;
}

XDesktop* XDesktop::Get() { return s_desktop; }

XDesktop::~XDesktop()
{
    if (m_display)
        XCloseDisplay(m_display);
    End(m_windowManager);
    End(m_server);
}

void XDesktop::SetKeyRepeat(int delayMs, int intervalMs)
{
    XAutoRepeatOn(m_display);
    XkbSetAutoRepeatRate(m_display, XkbUseCoreKbd, static_cast<unsigned>(delayMs), static_cast<unsigned>(intervalMs));
    Sync();
}

void XDesktop::Key(unsigned long keySym, bool down)
{
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, keySym), down ? True : False, CurrentTime);
    Sync();
}

void XDesktop::MoveTo(QPoint global)
{
    XTestFakeMotionEvent(m_display, 0, global.x(), global.y(), CurrentTime);
    Sync();
}

void XDesktop::Button(int button, bool down)
{
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), down ? True : False, CurrentTime);
    Sync();
}

void XDesktop::GiveKeyboard(unsigned long window)
{
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    Sync();
}

unsigned long XDesktop::KeyboardWindow()
{
    Window window = 0;
    int revert = 0;
    XGetInputFocus(m_display, &window, &revert);
    return window;
}

void XDesktop::Sync() { XSync(m_display, False); }

CpuLoad::CpuLoad()
{
    // Two to a core, so that the program and the X server wait for a core as they would on a
    // machine under real load.
    const unsigned spinners = 2 * std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < spinners; ++i) {
        const pid_t pid = Spawn({"sh", "-c", "while :; do :; done"});
        if (pid > 0)
            m_spinners.push_back(pid);
    }
}

CpuLoad::~CpuLoad()
{
    for (pid_t pid : m_spinners) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}
