#!/usr/bin/python3
"""What a screen reader hears over the desktop's accessibility bus.

Run inside a private D-Bus session on a virtual display (dbus-run-session and
xvfb-run), with the path of tessary: starts the accessibility bus and a
window manager, waited for, opens a levelset in Tessary, tabs to the level grid,
presses Right and reads from the bus that the grid and then its second cell
were announced as focused, then presses F and reads that a notification in
a status bar told the Fill tool.
Every wait is bounded, and Tessary is ended whatever happens.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

from virtual_desk import press, start_window_manager

GIVE_UP_AFTER = 45  # seconds, for the whole check


def fail(message):
    print("screen reader check: " + message, file=sys.stderr)
    sys.exit(1)


def find(accessible, predicate, depth=0):
    if accessible is None or depth > 12:
        return None
    try:
        if predicate(accessible):
            return accessible
        for index in range(accessible.childCount):
            found = find(accessible.getChildAtIndex(index), predicate, depth + 1)
            if found is not None:
                return found
    except GLib.GError:
        return None
    return None


def run_loop_until(done, seconds):
    """Runs the bus's events until done() or the time is up."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while not done() and time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)
    return done()


def main():
    if len(sys.argv) != 2:
        fail("usage: screen_reader_check.py TESSARY")
    tessary = sys.argv[1]
    started = time.monotonic()
    # A process group of its own: the bus it starts, and the services that
    # bus starts, end with it.
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    folder = tempfile.mkdtemp()
    levelset = os.path.join(folder, "set.z80")
    with open(levelset, "wb") as file:
        file.write(b'.db "QRXLVL",0\r\n.db 5\r\n')
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_ACCESSIBILITY="1", HOME=folder, XDG_CONFIG_HOME=folder, XDG_DATA_HOME=folder)
    heard = []
    notified = []

    def listen(event):
        if event.detail1 == 1:
            heard.append((event.source.getRoleName(), event.source.name))

    def listen_to_notifications(event):
        source = event.source
        if event.detail1 == 1 and source.getRole() == pyatspi.ROLE_NOTIFICATION:
            notified.append((source.name, source.parent.getRole() == pyatspi.ROLE_STATUS_BAR))

    pyatspi.Registry.registerEventListener(listen, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(listen_to_notifications, "object:state-changed:showing")
    editor = None
    # A window manager gives the new window the keyboard, as a desktop does.
    manager = start_window_manager(os.environ, GIVE_UP_AFTER / 3)
    try:
        if manager is None:
            fail("the window manager did not start")
        desktop = pyatspi.Registry.getDesktop(0)
        grid = None

        def grid_shown():
            nonlocal grid
            grid = find(desktop, lambda a: a.name == "Level grid" and a.getRole() == pyatspi.ROLE_PANEL)
            return grid is not None

        def remaining():
            return max(1, GIVE_UP_AFTER - (time.monotonic() - started))

        editor = subprocess.Popen([tessary, levelset], env=environment, cwd=folder,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not run_loop_until(grid_shown, remaining()):
            fail("no panel named \"Level grid\" on the bus")
        if grid.childCount != 84:
            fail("the grid has %d cells, not 84" % grid.childCount)
        window = find(desktop, lambda a: a.getRole() == pyatspi.ROLE_FRAME and "Level Editor" in a.name)
        # Keys go to the window once the window manager has made it active.
        if window is None or not run_loop_until(lambda: window.getState().contains(pyatspi.STATE_ACTIVE), remaining()):
            fail("the window never became active")
        # Tab until the grid has the focus, each Tab waited for.
        for _ in range(8):
            if any(name == "Level grid" for _, name in heard):
                break
            told_before = len(heard)
            press("Tab")
            run_loop_until(lambda: len(heard) > told_before, min(5, remaining()))
        if not run_loop_until(lambda: ("list item", "row 1, column 1: Blank") in heard, remaining()):
            fail("Tab to the grid did not announce its cell; heard: %r" % heard)
        press("Right")
        if not run_loop_until(lambda: ("list item", "row 1, column 2: Blank") in heard, remaining()):
            fail("Right did not announce the next cell; heard: %r" % heard)
        # Choosing a tool by its key is told in a status bar, which a reader speaks.
        press("f")
        if not run_loop_until(lambda: ("Fill tool.", True) in notified, remaining()):
            fail("F did not tell the chosen tool; notifications: %r" % notified)
        print("heard: %r, then %r" % (heard, notified))
    finally:
        for process in (editor, manager):
            if process is not None:
                process.kill()
                process.wait()
        os.killpg(bus.pid, signal.SIGKILL)
        bus.wait()


if __name__ == "__main__":
    main()
