/*
 * Runs a private Xvfb server for the tests as a process-wide singleton, drives its keyboard,
 * pointer and focus through Xlib and XTest, and loads the CPU with busy child processes. Start
 * forks Xvfb with -displayfd, reads the display number it writes to a pipe, connects, then points
 * DISPLAY and Qt's platform at it. Stop deletes the singleton, whose destructor closes the
 * connection before ending the window manager and then the server. Each input call ends with Sync,
 * so the server has carried it out before the caller goes on. CpuLoad forks its spinners when
 * built and kills and reaps them when destroyed.
 */
#include "XDesktop.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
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

// Null until Start succeeds; while set, Start returns true at once and starts nothing.
XDesktop* XDesktop::s_desktop = nullptr;

namespace {

pid_t Spawn(const std::vector<std::string>& arguments, int keepFd = -1)
{
    // The parent gets the child's pid, or -1 when fork fails; only the child runs the rest.
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    // keepFd survives so Xvfb can write its display number into the pipe the parent reads.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd)
            close(fd);
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; _exit keeps the child from returning into the test program's
    // code.
    _exit(127);
}

void End(pid_t& pid)
{
    // Skipping -1 and 0 keeps kill from signalling a process group or every process, and makes a
    // second End a no-op.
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
    // Each byte waits up to 30 s; a newline, end of file, read error or timeout ends the text, so
    // "99\n" gives 99 and nothing gives -1.
    while (poll(&waiting, 1, 30000) > 0) {
        char c = 0;
        if (read(fd, &c, 1) != 1 || c == '\n')
            break;
        text += c;
    }
    return text.empty() ? -1 : std::atoi(text.c_str());
}

} // namespace

bool XDesktop::Start(bool windowManager, QString* why, QSize screen)
{
    if (s_desktop)
        return true;
    int ready[2];
    if (pipe(ready) != 0) {
        *why = QStringLiteral("no pipe");
        return false;
    }
    auto* desktop = new XDesktop;
    const std::string size = std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
    // The pipe's write end goes both as the -displayfd argument and as keepFd, so it stays open in
    // the child.
    desktop->m_server = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", size,
                               "-nolisten", "tcp", "-noreset", "+extension", "XTEST"},
                              ready[1]);
    // With the parent's write end closed, an Xvfb that dies unwritten gives end of file rather
    // than a 30 s wait.
    close(ready[1]);
    const int number = ReadDisplayNumber(ready[0]);
    close(ready[0]);
    const std::string name = ":" + std::to_string(number);
    // A number of -1 leaves m_display null and takes the failure branch below.
    if (number >= 0)
        desktop->m_display = XOpenDisplay(name.c_str());
    if (!desktop->m_display) {
        *why = QStringLiteral("Xvfb did not start (is the xvfb package installed?)");
        // The destructor also ends the Xvfb that was spawned.
        delete desktop;
        return false;
    }
    // Set only after the connection works, so a QApplication made later connects to this server.
    setenv("DISPLAY", name.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (windowManager)
        desktop->m_windowManager = Spawn({"openbox", "--sm-disable"});
    s_desktop = desktop;
    return true;
}

void XDesktop::Stop()
{
    // Deleting null is a no-op, so Stop without a successful Start does nothing.
    delete s_desktop;
    s_desktop = nullptr;
}

XDesktop* XDesktop::Get() { return s_desktop; }

XDesktop::~XDesktop()
{
    // The connection closes before the processes end, then the window manager before its server.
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
    // The keysym maps to a keycode through the server's current keymap.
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
    // RevertToParent hands focus to the parent should the window become unviewable.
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

XDesktop::Placement XDesktop::PlacementOf(unsigned long window)
{
    Placement placement;
    XWindowAttributes attributes{};
    // On failure the default Placement comes back: not viewable, not reparented, no extents, empty
    // client.
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return placement;
    placement.viewable = attributes.map_state == IsViewable;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(m_display, window, &root, &parent, &children, &count)) {
        // A framed window's parent is the manager's frame, not the root.
        placement.reparented = parent != root;
        if (children)
            XFree(children);
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translating the window's origin into root coordinates gives its position on the screen.
    XTranslateCoordinates(m_display, window, attributes.root, 0, 0, &x, &y, &child);
    placement.client = QRect(x, y, attributes.width, attributes.height);

    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom extents = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
    // Xlib returns 32-bit items as longs, hence the long reads; all four must be present.
    if (XGetWindowProperty(m_display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success &&
        data && type == XA_CARDINAL && format == 32 && items == 4) {
        const auto* widths = reinterpret_cast<const long*>(data);
        placement.hasFrameExtents = true;
        // The property holds left, right, top, bottom, while QMargins takes left, top, right,
        // bottom, hence indexes 0, 2, 1, 3.
        placement.frameExtents = QMargins(static_cast<int>(widths[0]), static_cast<int>(widths[2]),
                                          static_cast<int>(widths[1]), static_cast<int>(widths[3]));
    }
    // Freed whether or not the checks passed.
    if (data)
        XFree(data);
    return placement;
}

void XDesktop::SendConfigureNotice(unsigned long window, const QRect& geometry)
{
    XEvent notice{};
    notice.xconfigure.type = ConfigureNotify;
    notice.xconfigure.display = m_display;
    notice.xconfigure.event = window;
    notice.xconfigure.window = window;
    notice.xconfigure.x = geometry.x();
    notice.xconfigure.y = geometry.y();
    notice.xconfigure.width = geometry.width();
    notice.xconfigure.height = geometry.height();
    notice.xconfigure.above = None;
    // Delivered to clients that select StructureNotify on the window, marked as sent by a client.
    XSendEvent(m_display, window, False, StructureNotifyMask, &notice);
    Sync();
}

QSize XDesktop::ScreenSize()
{
    const Screen* screen = DefaultScreenOfDisplay(m_display);
    return QSize(WidthOfScreen(screen), HeightOfScreen(screen));
}

int CpuLoad::LoadNiceness()
{
    const char* niceness = std::getenv("Q5_LOAD_NICE");
    // Unset gives 0, and text that atoi cannot read gives 0 too.
    return niceness ? std::atoi(niceness) : 0;
}

CpuLoad::CpuLoad(int niceness)
{
    // Two to a core, so that the program and the X server wait for a core as they would on a
    // machine under real load.
    const unsigned spinners = 2 * std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < spinners; ++i) {
        // A failed fork returns -1 and is not kept, so the destructor ends only spinners that
        // exist.
        const pid_t pid = Spawn({"nice", "-n", std::to_string(niceness), "sh", "-c", "while :; do :; done"});
        if (pid > 0)
            m_spinners.push_back(pid);
    }
}

CpuLoad::~CpuLoad()
{
    for (pid_t pid : m_spinners) {
        // SIGKILL then waitpid, so each spinner is gone and reaped before the destructor returns.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}
