"""Plays a game with the real program while the keyboard misbehaves: first a
key is held down for 10 seconds with auto-repeat, then 1000 keys come in one
burst, far faster than the game reads them. A held key types its character
once, when it comes up (its repeats are key-downs and key presses, never
releases), so the hold costs one miss; the burst ends the game. The program
must still answer afterwards, and its memory must not grow with the keys.
Arguments: the program's process id."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "support"))
from desktop import application_or_fail, fail, focus_main_window, screen_text, wait_for_screen, xdotool  # noqa: E402

TIMEOUT_S = 60
HOLD_S = 10
BURST_KEYS = 1000
GROWTH_LIMIT_KB = 4096

pid = int(sys.argv[1])
app = application_or_fail(TIMEOUT_S)


def wait_for(wanted, after=None):
    return wait_for_screen(app, wanted, after, TIMEOUT_S)


def rss_kb():
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    fail("no VmRSS for the program")


def start_game():
    before = screen_text(app)
    xdotool("key", "ctrl+s")
    wait_for("Chceš znát pravidla hry?", before)
    before = screen_text(app)
    xdotool("key", "n")
    wait_for("Přeješ si nápovědu?", before)
    before = screen_text(app)
    xdotool("key", "n")
    return wait_for("Napiš písmeno", before)


focus_main_window()
xdotool("key", "Escape")  # the program's first keys make their first allocations
start_rss = rss_kb()

# A digit is a miss in every town. Held down, it reaches the game once, at its
# release: one miss, and the game asks for the next letter.
MISS = "Toto písmeno se v hledaném městě nevyskytuje."
start_game()
xdotool("keydown", "1")
time.sleep(HOLD_S)
if MISS in screen_text(app):
    fail("a repeat of the held key was taken before its release", screen_text(app))
xdotool("keyup", "1")
wait_for("Jsi vzdálen od šibenice 9 metrů.")
time.sleep(1)
if screen_text(app).count(MISS) != 1:
    fail("the held key was taken more than once", screen_text(app))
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
