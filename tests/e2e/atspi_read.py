"""Reads the real program through the accessibility bus, as a screen reader
does. Commands (each exits non-zero when what it waits for never comes):
  atspi_read.py box [timeout_s]           prints the text of the message box shown
  atspi_read.py screen TEXT [timeout_s]   waits until the text screen shows TEXT
"""
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "support"))
from desktop import application, descendants, screen_text  # noqa: E402


def box_text(app):
    for window in app:
        if window is None or window.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            continue
        labels = [c.name for c in descendants(window) if c.getRole() == pyatspi.ROLE_LABEL and c.name]
        if labels:
            return "\n".join(labels)
    return None


def main():
    command = sys.argv[1]
    timeout_s = float(sys.argv[3 if command == "screen" else 2]) if len(sys.argv) > (3 if command == "screen" else 2) else 20
    deadline = time.time() + timeout_s
    app = application(timeout_s)
    if app is None:
        print("the program never appeared on the accessibility bus")
        return 1
    while time.time() < deadline:
        try:
            if command == "box":
                text = box_text(app)
                if text is not None:
                    print(text)
                    return 0
            elif sys.argv[2] in screen_text(app):
                return 0
        except Exception:  # a window that went away while it was read
            pass
        time.sleep(0.1)
    print("never came: " + (sys.argv[2] if command == "screen" else "a message box"))
    return 1


sys.exit(main())
