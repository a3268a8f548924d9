"""The desk of the checks that listen to Tessary: a window manager, and a keyboard.

Keys are pressed through the X server's test extension, as a keyboard
presses them, never through the accessibility registry's key generator:
under load that registry sometimes loses every key of a session (the window
has the focus, and none of its Tabs arrive) while the same key pressed
through the server arrives at once.
"""
import os
import subprocess
import tempfile
import time


def start_window_manager(environment, seconds):
    """Starts openbox and returns it once it manages the display, so that a
    window mapped next is given the keyboard; None when it never got there."""
    folder = tempfile.mkdtemp()
    ready = os.path.join(folder, "ready")
    manager = subprocess.Popen(["openbox", "--startup", "touch " + ready], env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    end = time.monotonic() + seconds
    while not os.path.exists(ready):
        if manager.poll() is not None or time.monotonic() > end:
            manager.kill()
            manager.wait()
            return None
        time.sleep(0.05)
    return manager


def press(key):
    """Presses and releases one key, named as X names it ("Tab", "Right", "f", "space")."""
    subprocess.run(["xdotool", "key", key], check=True, timeout=10)
