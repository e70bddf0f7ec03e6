#!/usr/bin/env python3
"""How long the control program takes from exec until its main window is mapped.

    tools/startup/startup-time.py PROGRAM [RUNS]

Starts a private X server (Xvfb) inside a D-Bus session of its own, runs PROGRAM RUNS times
(default 5), each with an empty home folder, watches the X server for the main window
("... - Q530 Control Software") being mapped, ends the program and prints each time and the
median. Needs the Debian packages xvfb and dbus-x11.
"""
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TITLE = b" - Q530 Control Software"
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
TIMEOUT_S = 30


def start_xvfb():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1920x1080x24",
                               "-nolisten", "tcp"], pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        number = pipe.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    return server, ":" + number


class Display:
    def __init__(self, name):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        self.display = self.x.XOpenDisplay(name.encode())
        if not self.display:
            sys.exit("cannot open display " + name)
        root = self.x.XDefaultRootWindow(self.display)
        self.x.XSelectInput(self.display, root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XFlush(self.display)
        self.fd = self.x.XConnectionNumber(self.display)

    def title(self, window):
        name = ctypes.c_char_p()
        if self.x.XFetchName(self.display, window, ctypes.byref(name)) and name.value is not None:
            return name.value
        return b""

    def wait_for_main_window(self, deadline):
        """The time the main window was mapped, or None at the deadline."""
        import select
        event = (ctypes.c_long * 24)()
        while time.monotonic() < deadline:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, event)
                if event[0] & 0xFFFFFFFF == MAP_NOTIFY:
                    seen = time.monotonic()
                    if TITLE in self.title(event[5]):
                        return seen
            select.select([self.fd], [], [], 0.05)
        return None


def run_once(program, display, screen):
    home = tempfile.mkdtemp(prefix="q530-startup-")
    env = dict(os.environ, DISPLAY=screen, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    env.pop("QT_QPA_PLATFORM", None)
    start = time.monotonic()
    child = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = display.wait_for_main_window(start + TIMEOUT_S)
    child.send_signal(signal.SIGTERM)
    try:
        child.wait(10)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()
    shutil.rmtree(home, ignore_errors=True)
    return None if mapped is None else mapped - start


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    server, screen = start_xvfb()
    try:
        display = Display(screen)
        times = []
        for _ in range(runs):
            seconds = run_once(program, display, screen)
            if seconds is None:
                sys.exit("the main window did not show within %d s" % TIMEOUT_S)
            times.append(seconds)
            print("%.3f s" % seconds)
        print("median of %d: %.3f s" % (runs, statistics.median(times)))
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
