#pragma once
// A real X desktop for the tests that hold keys and buttons as a user does: an Xvfb server of
// the test program's own, optionally with a window manager, and the keyboard and the pointer
// driven through the server's XTest extension, so that the server makes a held key's repeats as
// it does for a person. The program under test talks to the server through Qt's xcb platform.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <sys/types.h>

#include <memory>
#include <vector>

typedef struct _XDisplay Display;

class XDesktop
{
public:
    // Starts the server (and the window manager) with a screen of the size given, and points this
    // process's Qt at it. Call before the QApplication exists. False, with the reason, where no
    // server could be started.
    static bool Start(bool windowManager, QString* why, QSize screen = QSize(1920, 1080));
    static void Stop();
    static XDesktop* Get();

    // The keyboard's repeat as the server makes it: after delayMs held, one repeat every
    // intervalMs.
    void SetKeyRepeat(int delayMs, int intervalMs);
    // A key (an X key symbol such as XK_Up) pressed or let go.
    void Key(unsigned long keySym, bool down);
    // The pointer moved to a point of the screen; a button (1 left) pressed or let go there.
    void MoveTo(QPoint global);
    void Button(int button, bool down);
    // The keyboard given to a window by the server itself, as a window manager gives it to the
    // window clicked.
    void GiveKeyboard(unsigned long window);
    // The window that has the keyboard, as the server says.
    unsigned long KeyboardWindow();
    // Waits until the server has carried out everything sent so far.
    void Sync();

    // Where a top-level window stands as the server and the window manager have it.
    struct Placement
    {
        bool viewable = false;
        // Taken into a frame of the window manager's (its parent is not the screen's root).
        bool reparented = false;
        // The frame's widths round the window, as the window manager sets them on it
        // (_NET_FRAME_EXTENTS); absent until the window manager has framed it.
        bool hasFrameExtents = false;
        QMargins frameExtents;
        // The window's own area on the screen, without the frame.
        QRect client;

        QRect Frame() const { return client.marginsAdded(frameExtents); }
    };
    Placement PlacementOf(unsigned long window);
    // Tells the window, as the server or the window manager tells it, that it now stands at
    // geometry (a configure notice); for notices that come late, after the window has moved on.
    void SendConfigureNotice(unsigned long window, const QRect& geometry);
    QSize ScreenSize();

private:
    XDesktop() = default;
    ~XDesktop();
    Display* m_display = nullptr;
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    static XDesktop* s_desktop;
};

// Every core of the machine kept busy for as long as it lives, by processes of its own that it
// ends by their ids. At a niceness of 19 the busy loops only fill what the program, the X server
// and the window manager leave idle (set Q5_LOAD_NICE to choose it where a test does not).
class CpuLoad
{
public:
    explicit CpuLoad(int niceness = LoadNiceness());
    static int LoadNiceness();
    ~CpuLoad();
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

private:
    std::vector<pid_t> m_spinners;
};
