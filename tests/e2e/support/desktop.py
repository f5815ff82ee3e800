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


def find_where(node, predicate):
    """The first descendant for which predicate holds, depth first."""
    return next((n for n in descendants(node) if predicate(n)), None)


def find(node, role, name=None):
    """The first descendant with the role (and name), depth first."""
    return find_where(node, lambda n: n.getRole() == role and (name is None or n.name == name))


def _is_program(app, pid):
    try:
        return app is not None and app.name == "kalvera" and (pid is None or app.get_process_id() == pid)
    except Exception:  # an application that went away while it was read
        return False


def application(timeout_s=20, pid=None):
    """The program's accessible application (the one of that process, when
    given), or None when it never comes."""
    deadline = time.time() + timeout_s
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if _is_program(app, pid):
                return app
        time.sleep(0.2)
    return None


def application_or_fail(timeout_s=20, pid=None):
    app = application(timeout_s, pid)
    if app is None:
        fail("the program never appeared on the accessibility bus")
    return app


_screens = {}  # the text screen found for an application, so polls stay cheap


def text_screen(app):
    """The main window's text screen, or None while there is none. It is named
    in the interface language, like the review's text, which lies in a dialog
    of its own; so it is found as the main window's text."""
    screen = _screens.get(id(app))
    if screen is None:
        frame = find(app, pyatspi.ROLE_FRAME)
        screen = find(frame, pyatspi.ROLE_TEXT) if frame is not None else None
        if screen is not None:
            _screens[id(app)] = screen
    return screen


def screen_text(app):
    """What the main window's text screen shows, or "" while there is none."""
    screen = text_screen(app)
    if screen is None:
        return ""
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


def xdotool(*args, timeout_s=30):
    """Runs xdotool; one that hangs (a --sync that never comes) is a fault."""
    try:
        return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True,
                              timeout=timeout_s).stdout
    except subprocess.TimeoutExpired:
        fail("xdotool %s took more than %d s" % (" ".join(args), timeout_s))


def focus_main_window(timeout_s=20):
    """Makes the main window the active one, through the window manager."""
    deadline = time.time() + timeout_s
    while time.time() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^kalvera - "],
                               capture_output=True, text=True, timeout=timeout_s).stdout.split()
        if found:
            xdotool("windowactivate", "--sync", found[0])
            return found[0]
        time.sleep(0.1)
    fail("no window of the program within %d s" % timeout_s)


def start_game(app, key, timeout_s=30):
    """Ctrl+S, then No to the rules and to the hint: the game asks for a letter.
    key(name) types one key as the script types its keys."""
    for typed, question in [("ctrl+s", "Chceš znát pravidla hry?"), ("n", "Přeješ si nápovědu?"),
                            ("n", "Napiš písmeno")]:
        key(typed)
        wait_until("the screen showing " + question, lambda: question in screen_text(app), timeout_s, app)


def menu_item(frame, prefix):
    """The menu item under frame whose name, without its accelerator mark, starts with prefix."""
    item = next((n for n in descendants(frame) if n.getRole() == pyatspi.ROLE_MENU_ITEM
                 and n.name.replace("&", "").startswith(prefix)), None)
    if item is None:
        fail("no menu item " + prefix)
    return item


def menu_item_enabled(frame, prefix):
    return menu_item(frame, prefix).getState().contains(pyatspi.STATE_ENABLED)


class WindowSession:
    """The program's main window as a script drives it: its frame found on the
    bus and given the keyboard; raw names the recording of what is heard."""

    def __init__(self, raw=None, pid=None, timeout_s=30):
        self.raw = raw
        self.pid = pid
        self.app = application_or_fail(timeout_s)
        self.frame = find(self.app, pyatspi.ROLE_FRAME)
        focus_main_window()

    def screen(self):
        return screen_text(self.app)

    def menu_item(self, prefix):
        return menu_item(self.frame, prefix)

    def enabled(self, prefix):
        return menu_item_enabled(self.frame, prefix)
