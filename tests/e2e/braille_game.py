"""Plays a hangman game in Braille mode on the real program: the mode switched
on from the menu, every answer typed as a chord of the dot keys F D S J K L
through the X server, the screen read through the accessibility interface as
a screen reader reads it. Then the program is started again and the switch
must still be on.

Run with Debian's /usr/bin/python3 (pyatspi) inside an X display and an
accessibility bus; braille_game.sh sets them up.
"""
import os
import subprocess
import sys
import time

import pyatspi

RUN_DIR, EXECUTABLE, LOG = sys.argv[1], sys.argv[2], sys.argv[3]
SETTINGS = os.path.splitext(EXECUTABLE)[0] + ".ini"

# Keys of the dot numbers.
DOT_KEYS = {"1": "f", "2": "d", "3": "s", "4": "j", "5": "k", "6": "l"}


def fail(message):
    print("braille game:", message)
    sys.exit(1)


def start():
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    log = open(LOG, "a")
    return subprocess.Popen([EXECUTABLE], cwd=RUN_DIR, env=env, stdout=log, stderr=log)


def find(node, predicate, depth=0):
    if node is None or depth > 12:
        return None
    try:
        if predicate(node):
            return node
        for i in range(node.childCount):
            found = find(node.getChildAtIndex(i), predicate, depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def application(pid, timeout_s=20):
    deadline = time.time() + timeout_s
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    fail("the program did not appear on the accessibility bus")


def screen_text(app):
    memo = find(app, lambda n: n.getRole() == pyatspi.ROLE_TEXT)
    if memo is None:
        return ""
    text = memo.queryText()
    return text.getText(0, -1)


def wait_for(app, what, count=1, timeout_s=30):
    """Waits until the screen shows the text `count` times."""
    deadline = time.time() + timeout_s
    while time.time() < deadline:
        if screen_text(app).count(what) >= count:
            return
        time.sleep(0.1)
    fail("the screen never showed %r %d times; it shows:\n%s" % (what, count, screen_text(app)))


def window_id(pid):
    deadline = time.time() + 20
    while time.time() < deadline:
        found = subprocess.run(["xdotool", "search", "--pid", str(pid), "--onlyvisible", "--name", "kalvera"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[-1]
        time.sleep(0.2)
    fail("no window of the program")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def chord(window, dots):
    """The keys of the dots pressed together, then let go in reverse order."""
    keys = [DOT_KEYS[d] for d in dots] if dots != " " else ["space"]
    for key in keys:
        xdotool("keydown", key)
    for key in reversed(keys):
        xdotool("keyup", key)


def menu_item(app, caption):
    roles = (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM)
    return find(app, lambda n: n.getRole() in roles and n.name.replace("&", "") == caption)


def braille_switch_checked(app):
    item = menu_item(app, "Braillská klávesnice")
    if item is None:
        fail("no Braille keyboard item in the menu")
    return item.getState().contains(pyatspi.STATE_CHECKED)


def stop(program):
    program.terminate()
    try:
        program.wait(10)
    except subprocess.TimeoutExpired:
        program.kill()


def play():
    program = start()
    try:
        app = application(program.pid)
        window = window_id(program.pid)
        xdotool("windowfocus", "--sync", window)
        if braille_switch_checked(app):
            fail("the Braille keyboard is on before it was switched on")
        xdotool("key", "ctrl+b")
        deadline = time.time() + 10
        while not braille_switch_checked(app) and time.time() < deadline:
            time.sleep(0.1)
        if not braille_switch_checked(app):
            fail("Ctrl+B did not tick the Braille keyboard")
        # The tick shows before the settings file is written.
        deadline = time.time() + 10
        while "braillekeys=1" not in open(SETTINGS, encoding="cp1250").read() and time.time() < deadline:
            time.sleep(0.1)
        if "braillekeys=1" not in open(SETTINGS, encoding="cp1250").read():
            fail("the switch was not written to the settings file")

        xdotool("key", "ctrl+s")
        wait_for(app, "Chceš znát pravidla hry?")
        chord(window, "1345")  # n: no rules
        wait_for(app, "Přeješ si nápovědu?")
        chord(window, "1")  # a: the hint, 6 metres
        wait_for(app, "Poloha")  # only a yes brings the region
        # Seven misses hang the player: q, w, x, a capital A, ä, ô (no town has
        # them) and, last, the digit 1 after the number sign.
        misses = [["12345"], ["12356"], ["1346"], ["6", "1"], ["45"], ["5"], ["3456", "1"]]
        for turn, cells in enumerate(misses, start=1):
            wait_for(app, "Napiš písmeno", turn)
            for cell in cells:
                chord(window, cell)
            wait_for(app, "Toto písmeno se v hledaném městě nevyskytuje.", turn)
        wait_for(app, "Chceš hádat znovu?")
        chord(window, " ")  # the space bar ends the number mode and answers no
        wait_for(app, "Bojíš se, že bys zase visel, viď?")
        wait_for(app, "hotovo")
    finally:
        stop(program)

    # The switch survives a restart.
    program = start()
    try:
        app = application(program.pid)
        window_id(program.pid)
        deadline = time.time() + 10
        while not braille_switch_checked(app) and time.time() < deadline:
            time.sleep(0.1)
        if not braille_switch_checked(app):
            fail("the Braille keyboard is off after a restart")
    finally:
        stop(program)
    print("braille game: played to its end with chords; the switch survived a restart")


play()
