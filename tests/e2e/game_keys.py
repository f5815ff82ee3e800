"""Plays a game with the real program while the keyboard misbehaves: first a
key is held down for 10 seconds with auto-repeat, then 1000 keys come in one
burst, far faster than the game reads them. A held key types its character
once, when it comes up (its repeats are key-downs and key presses, never
releases), so the hold costs one miss; the burst ends the game. The program
must still answer afterwards, and its memory must not grow with the keys.
Arguments: the program's process id."""
import subprocess
import sys
import time

import pyatspi

TIMEOUT_S = 60
HOLD_S = 10
BURST_KEYS = 1000
GROWTH_LIMIT_KB = 4096

pid = int(sys.argv[1])


def fail(message, screen=None):
    print("FAIL:", message)
    if screen is not None:
        print("---- screen ----")
        print(screen)
    sys.exit(1)


def find(accessible, role, name=None):
    for child in accessible:
        if child is None:
            continue
        if child.getRole() == role and (name is None or child.name == name):
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def application():
    deadline = time.time() + TIMEOUT_S
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "kalvera":
                return app
        time.sleep(0.2)
    fail("the program never appeared on the accessibility bus")


screen = find(find(application(), pyatspi.ROLE_FRAME), pyatspi.ROLE_TEXT, "Screen")


def screen_text():
    text = screen.queryText()
    return text.getText(0, text.characterCount)


def wait_for(wanted, after=None):
    deadline = time.time() + TIMEOUT_S
    while time.time() < deadline:
        current = screen_text()
        if wanted in current and (after is None or current != after):
            return current
        time.sleep(0.05)
    fail("the screen never showed: " + wanted, screen_text())


def rss_kb():
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    fail("no VmRSS for the program")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def start_game():
    before = screen_text()
    xdotool("key", "ctrl+s")
    wait_for("Chceš znát pravidla hry?", before)
    before = screen_text()
    xdotool("key", "n")
    wait_for("Přeješ si nápovědu?", before)
    before = screen_text()
    xdotool("key", "n")
    return wait_for("Napiš písmeno", before)


window = subprocess.run(["xdotool", "search", "--sync", "--name", "^kalvera - "], check=True,
                        capture_output=True, text=True).stdout.split()[0]
xdotool("windowfocus", "--sync", window)
xdotool("key", "Escape")  # the program's first keys make their first allocations
start_rss = rss_kb()

# A digit is a miss in every town. Held down, it reaches the game once, at its
# release: one miss, and the game asks for the next letter.
MISS = "Toto písmeno se v hledaném městě nevyskytuje."
start_game()
xdotool("keydown", "1")
time.sleep(HOLD_S)
if MISS in screen_text():
    fail("a repeat of the held key was taken before its release", screen_text())
xdotool("keyup", "1")
wait_for("Jsi vzdálen od šibenice 9 metrů.")
time.sleep(1)
if screen_text().count(MISS) != 1:
    fail("the held key was taken more than once", screen_text())
after_hold_rss = rss_kb()

# The burst hangs the player and answers the question after the hanging,
# which ends the game.
xdotool("key", "--delay", "0", *(["2"] * BURST_KEYS))
wait_for("hotovo")
after_burst_rss = rss_kb()

# Still answering: the next game starts at once.
start_game()
end_rss = rss_kb()
print("memory: %d kB at the start, %d kB after the held key, %d kB after %d keys, %d kB at the end"
      % (start_rss, after_hold_rss, after_burst_rss, BURST_KEYS, end_rss))
if end_rss - after_hold_rss > GROWTH_LIMIT_KB:
    fail("the memory grew by %d kB with the keys" % (end_rss - after_hold_rss))
print("keys: a key held for %d s and %d keys in a burst, each game ended, the program answers" % (HOLD_S, BURST_KEYS))
