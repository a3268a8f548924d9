#!/usr/bin/python3
"""What a blind user hears of Tessary: Debian's screen reader itself, listened to.

Run inside a private D-Bus session on a virtual display (dbus-run-session and
xvfb-run), with the path of tessary: starts the accessibility bus, a window
manager and the screen reader (with no speech server: it writes what it would
say to its debug file, read here through a terminal, line by line, as it is
written), opens a levelset in Tessary, tabs to the level grid, chooses a kind
by its key, moves and paints, and checks what the reader said: the grid, the
kind, one cell per move (never a whole row), and what was painted, where;
then reads the level as text line by line, types over a letter and applies it.
Every wait is bounded, and everything started is ended whatever happens.
"""
import os
import pty
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

from virtual_desk import press, start_window_manager

GIVE_UP_AFTER = 90  # seconds, for the whole check
# CTest reads this exit code as a check skipped.
SKIPPED = 77
HERE = os.path.dirname(os.path.abspath(__file__))


def fail(message, said=None):
    print("screen reader check: " + message, file=sys.stderr)
    if said is not None:
        print("the screen reader said:\n  " + "\n  ".join(said), file=sys.stderr)
    sys.exit(1)


class Listener:
    """The reader's debug file as a terminal: each line arrives as it is written."""

    def __init__(self):
        self.master, self.slave = pty.openpty()
        self.path = os.ttyname(self.slave)
        self.lines = []
        self.lock = threading.Lock()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        pending = b""
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            pending += data
            *done, pending = pending.split(b"\n")
            with self.lock:
                self.lines.extend(line.decode("utf-8", "replace").rstrip("\r") for line in done)

    def brailled(self):
        """Every line put on the braille display so far, in order."""
        with self.lock:
            lines = list(self.lines)
        return [line.split("BRAILLE LINE:", 1)[1].strip().strip("'").strip()
                for line in lines if "BRAILLE LINE:" in line]

    def said(self):
        """Every utterance so far, in order."""
        with self.lock:
            lines = list(self.lines)
        told = []
        for line in lines:
            if "SPEECH OUTPUT: " not in line:
                continue
            # 'Bomb.'{'established': False}: the words, then how they were said.
            words = re.sub(r"\s*\{[^{}]*\}\s*$", "", line.split("SPEECH OUTPUT: ", 1)[1]).strip()
            told.append(words.strip("'").strip())
        return told


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def readers_of_this_user():
    """The screen readers this user runs already, on any display."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.PIPE, text=True)
    return found.stdout.split()


def main():
    if len(sys.argv) != 2:
        fail("usage: orca_check.py TESSARY")
    tessary = sys.argv[1]
    # orca ends or refuses to start beside another orca of the same user,
    # whatever display or bus that one reads: a blind developer's own
    # reader. The check's orca is started without --replace, so that it can
    # only ever refuse; and where the user's reader runs, the check is skipped.
    if readers_of_this_user():
        print("screen reader check: skipped: a screen reader of this user is running (orca, pid %s); "
              "the check starts one of its own only where none runs, so as never to end yours"
              % ", ".join(readers_of_this_user()), file=sys.stderr)
        sys.exit(SKIPPED)
    started = time.monotonic()

    def remaining():
        return max(1.0, GIVE_UP_AFTER - (time.monotonic() - started))

    home = tempfile.mkdtemp()
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                       XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=home,
                       QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    os.chmod(home, 0o700)
    # The accessibility bus in a process group of its own: it and what it starts end with it.
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=environment,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    processes = []
    listener = Listener()
    try:
        time.sleep(1)
        manager = start_window_manager(environment, min(30, remaining()))
        if manager is None:
            fail("the window manager did not start")
        processes.append(manager)
        reader_environment = dict(environment, PYTHONPATH=os.path.join(HERE, "speech_stand_in"))
        processes.append(subprocess.Popen(["orca", "--debug-file=" + listener.path], env=reader_environment,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                          start_new_session=True))
        if not wait_for(lambda: "Screen reader on." in listener.said(), min(30, remaining())):
            fail("the screen reader did not start", listener.said())

        levelset = os.path.join(home, "set.z80")
        with open(levelset, "wb") as file:
            file.write(b'.db "QRXLVL",0\r\n.db 5\r\n')
        processes.append(subprocess.Popen([tessary, levelset], env=environment, cwd=home,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if not wait_for(lambda: "Export Level push button." in listener.said(), remaining()):
            fail("the window was not read", listener.said())
        if "set.z80, 0 of 5 levels, Export appends level 1." not in listener.said():
            fail("the levelset's next level was not said at the start", listener.said())

        def after(key, expected, seconds=10):
            before = len(listener.said())
            press(key)
            if not wait_for(lambda: expected in listener.said()[before:], min(seconds, remaining())):
                fail("after key %s the reader did not say %r" % (key, expected), listener.said()[before:])
            return listener.said()[before:]

        # Tab until the grid is reached, each Tab waited for: under load the
        # reader may take seconds to speak what took the focus, and a Tab
        # pressed before then would pass the grid by.
        def grid_reached():
            return any(sentence in listener.said() for sentence in ("Level grid panel.", "row 1, column 1: Blank."))
        for _ in range(6):
            if grid_reached():
                break
            before = len(listener.said())
            press("Tab")
            wait_for(lambda: grid_reached() or len(listener.said()) > before + 1, min(15, remaining()))
        if not wait_for(lambda: "row 1, column 1: Blank." in listener.said(), min(10, remaining())):
            fail("Tab to the grid did not read its cell", listener.said())
        after("2", "Bomb.")
        shown_before = len(listener.brailled())
        after("Right", "row 1, column 2: Blank.")
        # A braille reader reads the cell too, on the display's line.
        if not wait_for(lambda: any("row 1, column 2: Blank" in line for line in listener.brailled()[shown_before:]),
                        min(10, remaining())):
            fail("the braille display did not show the cell after a move", listener.brailled()[shown_before:])
        after("space", "Paint: Bomb at row 1, column 2.")
        # One cell for a move down, never the whole row.
        heard = after("Down", "row 2, column 2: Blank.")
        if any(re.match(r"row 2, column (1|[3-9]|1[0-2]):", sentence) for sentence in heard):
            fail("a move down read more than its cell", heard)

        # Level as Text: read line by line, typed over, applied.
        after("ctrl+e", "Level as Text dialog.", 15)
        shown_before = len(listener.brailled())
        press("Down")
        # The second line, all Blank, with the end-of-line mark of a text field.
        if not wait_for(lambda: any("............ $l" in line for line in listener.brailled()[shown_before:]),
                        min(10, remaining())):
            fail("Down in Level as Text did not show the second line in braille", listener.brailled()[shown_before:])
        press("Delete")
        press("shift+w")
        press("Tab")
        after("Return", "Level as Text: Wall at row 2, column 1.")
        print("the screen reader said:\n  " + "\n  ".join(listener.said()))
        print("the braille display showed:\n  " + "\n  ".join(listener.brailled()))
    finally:
        # The reader and the bus lead process groups of their own: all of each goes.
        for process in reversed(processes + [bus]):
            try:
                if process.args[0] in ("orca", "/usr/libexec/at-spi-bus-launcher"):
                    os.killpg(process.pid, signal.SIGKILL)
                else:
                    process.kill()
            except ProcessLookupError:
                pass
            process.wait()


if __name__ == "__main__":
    main()
