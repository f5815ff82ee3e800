"""Plays a hangman game in Braille mode on the real program: the mode switched
on from the menu, every answer typed as a chord of the dot keys F D S J K L
through the X server, the screen read through the accessibility interface as
a screen reader reads it. braille_game.sh starts the program, runs this, and
starts it again for the check that the switch is still on.

Usage (Debian's /usr/bin/python3, inside the session of desktop_session.sh):
  braille_game.py play PID SETTINGS_FILE
  braille_game.py restarted PID
"""
import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "support"))
from desktop import application_or_fail, fail, find_where, focus_main_window, screen_text, wait_until, xdotool  # noqa: E402

TIMEOUT_S = 30

# Keys of the dot numbers.
DOT_KEYS = {"1": "f", "2": "d", "3": "s", "4": "j", "5": "k", "6": "l"}


def wait_for(app, what, count=1):
    """Waits until the screen shows the text `count` times."""
    wait_until("%r %d times on the screen" % (what, count), lambda: screen_text(app).count(what) >= count,
               TIMEOUT_S, app)


def chord(dots):
    """The keys of the dots pressed together, then let go in reverse order."""
    keys = [DOT_KEYS[d] for d in dots] if dots != " " else ["space"]
    for key in keys:
        xdotool("keydown", key)
    for key in reversed(keys):
        xdotool("keyup", key)


def braille_switch_checked(app):
    roles = (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM)
    item = find_where(app, lambda n: n.getRole() in roles and n.name.replace("&", "") == "Braillská klávesnice")
    if item is None:
        fail("no Braille keyboard item in the menu")
    return item.getState().contains(pyatspi.STATE_CHECKED)


def settings_say(path, text):
    with open(path, encoding="cp1250") as settings:
        return text in settings.read()


def play(app, settings):
    focus_main_window()
    if braille_switch_checked(app):
        fail("the Braille keyboard is on before it was switched on")
    xdotool("key", "ctrl+b")
    wait_until("Ctrl+B ticking the Braille keyboard", lambda: braille_switch_checked(app), 10, app)
    # The tick shows before the settings file is written.
    wait_until("the switch written to the settings file", lambda: settings_say(settings, "braillekeys=1"), 10, app)

    xdotool("key", "ctrl+s")
    wait_for(app, "Chceš znát pravidla hry?")
    chord("1345")  # n: no rules
    wait_for(app, "Přeješ si nápovědu?")
    chord("1")  # a: the hint, 6 metres
    wait_for(app, "Poloha")  # only a yes brings the region
    # Seven misses hang the player: q, w, x, a capital A, ä, ô (no town has
    # them) and, last, the digit 1 after the number sign.
    misses = [["12345"], ["12356"], ["1346"], ["6", "1"], ["45"], ["5"], ["3456", "1"]]
    for turn, cells in enumerate(misses, start=1):
        wait_for(app, "Napiš písmeno", turn)
        for cell in cells:
            chord(cell)
        wait_for(app, "Toto písmeno se v hledaném městě nevyskytuje.", turn)
    wait_for(app, "Chceš hádat znovu?")
    chord(" ")  # the space bar ends the number mode and answers no
    wait_for(app, "Bojíš se, že bys zase visel, viď?")
    wait_for(app, "hotovo")
    print("braille game: played to its end with chords")


def restarted(app):
    wait_until("the Braille keyboard ticked after a restart", lambda: braille_switch_checked(app), 10, app)
    print("braille game: the switch is on after a restart")


def main():
    command, pid = sys.argv[1], int(sys.argv[2])
    app = application_or_fail(TIMEOUT_S, pid)
    if command == "play":
        play(app, sys.argv[3])
    elif command == "restarted":
        restarted(app)
    else:
        fail("unknown command " + command)


main()
