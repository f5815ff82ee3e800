"""The measuring half of bench/inkey_wait.sh: run inside its session while the
program waits in its INKEY$ loop. Usage: inkey_wait.py PID SECONDS KEYS"""
import ctypes
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e", "support"))
from desktop import application_or_fail, fail, focus_main_window, screen_text, wait_until, xdotool  # noqa: E402

PID, SECONDS, KEYS = int(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
# Long enough for a short PRINT to be said to its end.
SPOKEN_S = 3.0


def cpu_ticks():
    with open("/proc/%d/stat" % PID) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def cpu_percent(seconds):
    before, started = cpu_ticks(), time.monotonic()
    time.sleep(seconds)
    used_s = (cpu_ticks() - before) / os.sysconf("SC_CLK_TCK")
    return 100.0 * used_s / (time.monotonic() - started), used_s


class Keyboard:
    """Key events straight to the X server through XTest: no process started
    between the clock and the key, as xdotool would be."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            fail("no connection to the X server")

    def tap(self, name):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)


app = application_or_fail(30, PID)
focus_main_window()
wait_until("the program's first PRINT", lambda: "Čekám." in screen_text(app), 30, app)
time.sleep(SPOKEN_S)

percent, used_s = cpu_percent(SECONDS)
print("INKEY$ loop waiting: %.0f ms of CPU in %.0f s, %.2f %% of a core" % (1000 * used_s, SECONDS, percent))

keyboard = Keyboard()


def reaction_ms(key):
    """Taps the key and reads the screen as a screen reader does until it
    changes: the time from the key to the program's PRINT, plus one read."""
    before = screen_text(app)
    started = time.monotonic()
    keyboard.tap(key)
    while screen_text(app) == before:
        if time.monotonic() - started > 10:
            fail("no reaction to the key %s within 10 s" % key, before)
    return 1000 * (time.monotonic() - started)


def report(what, delays_ms):
    print("%s: median %.1f ms, largest %.1f ms, smallest %.1f ms (%d keys)"
          % (what, statistics.median(delays_ms), max(delays_ms), min(delays_ms), len(delays_ms)))
    print("  each: " + " ".join("%.1f" % d for d in delays_ms))


delays_ms = []
for n in range(1, KEYS + 1):
    delays_ms.append(reaction_ms("k"))
    wait_until("Klávesa %d." % n, lambda: ("Klávesa %d." % n) in screen_text(app), 30, app)
    time.sleep(SPOKEN_S / 2)
report("key to the PRINT after the INKEY$ loop took it, read on the screen", delays_ms)

time.sleep(SPOKEN_S)
percent_again, used_again_s = cpu_percent(SECONDS)
print("INKEY$ loop waiting, after the keys: %.0f ms of CPU in %.0f s, %.2f %% of a core"
      % (1000 * used_again_s, SECONDS, percent_again))

xdotool("key", "ctrl+c")
wait_until("the stop", lambda: "hotovo" in screen_text(app), 30, app)
time.sleep(SPOKEN_S)
idle_percent, idle_s = cpu_percent(SECONDS)
print("the idle window after Ctrl+C: %.0f ms of CPU in %.0f s, %.2f %% of a core" % (1000 * idle_s, SECONDS, idle_percent))


# The same measure at the built-in game's letter prompt, whose wait for a key
# has no time limit: what the window's own path from a key to the screen costs.
def asks_for_letter():
    rows = [row.strip() for row in screen_text(app).splitlines() if row.strip()]
    return bool(rows) and rows[-1] == "Napiš písmeno"


for typed in ["ctrl+s", "n", "n"]:
    xdotool("key", typed)
    time.sleep(0.5)
game_ms = []
for _ in range(min(KEYS, 5)):  # a miss each; the eleventh would hang the player
    wait_until("the letter prompt", asks_for_letter, 30, app)
    time.sleep(SPOKEN_S)
    game_ms.append(reaction_ms("1"))
report("key to the built-in game's answer at its letter prompt, read on the screen", game_ms)
