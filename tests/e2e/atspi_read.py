"""Reads the real program through the accessibility bus, as a screen reader
does. Commands (each exits non-zero when what it waits for never comes):
  atspi_read.py box [timeout_s]           prints the text of the message box shown
  atspi_read.py screen TEXT [timeout_s]   waits until the text screen shows TEXT
"""
import sys
import time

import pyatspi


def application(deadline):
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "kalvera":
                return app
        time.sleep(0.2)
    return None


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def box_text(app):
    for window in app:
        if window is None or window.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            continue
        labels = [c.name for c in descendants(window) if c.getRole() == pyatspi.ROLE_LABEL and c.name]
        if labels:
            return "\n".join(labels)
    return None


def screen_text(app):
    for child in descendants(app):
        if child.getRole() == pyatspi.ROLE_TEXT and child.name == "Screen":
            text = child.queryText()
            return text.getText(0, text.characterCount)
    return ""


def main():
    command = sys.argv[1]
    timeout_s = float(sys.argv[3 if command == "screen" else 2]) if len(sys.argv) > (3 if command == "screen" else 2) else 20
    deadline = time.time() + timeout_s
    app = application(deadline)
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
