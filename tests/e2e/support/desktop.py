"""What the end-to-end scripts share: the real program found on the
accessibility bus, its text screen read as a screen reader reads it, and keys
typed through the X server with xdotool. Run with Debian's /usr/bin/python3
(pyatspi) inside the session of desktop_session.sh."""
import subprocess
import sys
import time

import pyatspi


def fail(message, text=None):
    print("FAIL:", message)
    if text:
        print("---- screen ----")
        print(text)
    sys.exit(1)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, role, name=None):
    """The first descendant with the role (and name), depth first."""
    return next((n for n in descendants(node) if n.getRole() == role and (name is None or n.name == name)), None)


def application(timeout_s=20):
    """The program's accessible application, or None when it never comes."""
    deadline = time.time() + timeout_s
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "kalvera":
                return app
        time.sleep(0.2)
    return None


def application_or_fail(timeout_s=20):
    app = application(timeout_s)
    if app is None:
        fail("the program never appeared on the accessibility bus")
    return app


_screens = {}  # the text screen found for an application, so polls stay cheap


def screen_text(app):
    """What the main window's text screen shows, or "" while there is none."""
    screen = _screens.get(id(app))
    if screen is None:
        screen = find(app, pyatspi.ROLE_TEXT, "Screen")
        if screen is None:
            return ""
        _screens[id(app)] = screen
    try:
        text = screen.queryText()
        return text.getText(0, text.characterCount)
    except Exception:  # gone with its window: look for it again next time
        _screens.pop(id(app), None)
        return ""


def wait_until(what, check, timeout_s, app=None):
    """Waits until check() holds; fails naming what, with the screen."""
    deadline = time.time() + timeout_s
    while time.time() < deadline:
        try:
            if check():
                return
        except Exception:  # a window that went away while it was read
            pass
        time.sleep(0.05)
    fail("never came: " + what, screen_text(app) if app is not None else None)


def wait_for_screen(app, wanted, after=None, timeout_s=20):
    """Waits until the screen shows wanted (and, when given, differs from after)."""
    result = []

    def shows():
        current = screen_text(app)
        if wanted in current and (after is None or current != after):
            result.append(current)
            return True
        return False

    wait_until("the screen showing " + wanted, shows, timeout_s, app)
    return result[0]


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def focus_main_window():
    window = subprocess.run(["xdotool", "search", "--sync", "--name", "^kalvera - "], check=True,
                            capture_output=True, text=True).stdout.split()[0]
    xdotool("windowfocus", "--sync", window)
    return window
