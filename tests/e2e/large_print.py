"""Large print and high contrast in the real program: the text size steps and
a maximised window keep the whole 80 x 24 grid inside the window while the
letters grow in proportion; every colour scheme measured on the screen has a
contrast of at least 7:1. Arguments: the phase ("sizes", "restarted",
"desktop", "dark_next_scheme", "dark_scheme_kept", "dark_normal_size" or
"dark_size_kept"), the file to keep figures in between phases. The window
script ends the program after each phase."""
import json
import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "support"))
from desktop import application_or_fail, fail, focus_main_window, text_screen, wait_for_screen, wait_until, xdotool  # noqa: E402
from screen_pixels import Shot, contrast  # noqa: E402

phase, figures_file = sys.argv[1], sys.argv[2]
app = application_or_fail()
SCREEN = (1280, 1024)


def focused_window(attempts=10):
    """The main window with the keyboard focus; it may be found before it can take it."""
    for _ in range(attempts - 1):
        try:
            return focus_main_window()
        except subprocess.CalledProcessError:
            time.sleep(0.5)
    return focus_main_window()


window = focused_window()
def screen():
    return text_screen(app)


def text():
    t = screen().queryText()
    return t.getText(0, t.characterCount)


def box(offset):
    return tuple(screen().queryText().getCharacterExtents(offset, pyatspi.DESKTOP_COORDS))


def char_size():
    """A character box's width and height (the accessible text's boxes are
    right in size; their places are not, so places come from the pictures)."""
    x, y, w, h = box(0)
    return w, h


def settled(before, timeout_s=10):
    """The size of a character once it has stopped changing (and differs from before)."""
    deadline, last = time.time() + timeout_s, None
    while time.time() < deadline:
        now = char_size()
        if now == last and now[1] > 0 and now != before:
            time.sleep(0.5)  # the window follows the text
            return now
        last = now
        time.sleep(0.4)
    fail("the text size never settled (it stayed %s)" % (last,))


def runs(flags):
    """The longest run of true flags, as (first, last)."""
    best, start = (0, -1), None
    for i, flag in enumerate(flags + [False]):
        if flag and start is None:
            start = i
        elif not flag and start is not None:
            if i - 1 - start > best[1] - best[0]:
                best = (start, i - 1)
            start = None
    return best


class View:
    """The text screen in a picture of the window's inside: its background,
    the area it covers and the ink of the text on it."""

    def __init__(self):
        self.shot = shot = Shot(window)
        self.background = shot.colours((0, 0, shot.width, shot.height)).most_common(1)[0][0]
        bg = self.background
        step = 3
        self.top, self.bottom = runs([sum(shot.at(x, y) == bg for x in range(0, shot.width, step)) * step > shot.width / 4
                                      for y in range(shot.height)])
        self.left, self.right = runs([sum(shot.at(x, y) == bg for y in range(self.top, self.bottom + 1, step)) * step
                                      > (self.bottom - self.top) / 4 for x in range(shot.width)])
        ink = [(x, y) for y in range(self.top, self.bottom + 1) for x in range(self.left, self.right + 1)
               if shot.at(x, y) != bg]
        if not ink:
            fail("no text to be seen on the screen")
        self.ink_left = min(x for x, _ in ink)
        self.ink_right = max(x for x, _ in ink)
        self.ink_top = min(y for _, y in ink)
        self.ink = ink


def measure(name):
    """The grid inside the window, and the height of a capital letter."""
    width, height = char_size()
    view = View()
    # Row 1 is a rules line that ends in column 80, row 0 starts with "C".
    cap_rows = {y for x, y in view.ink if view.ink_left <= x < view.ink_left + width and y < view.ink_top + height}
    cap = max(cap_rows) - min(cap_rows) + 1
    room_width = view.right - view.left + 1
    room = view.bottom - view.top + 1
    print("%-10s line %3d px, capital %3d px, 80 columns need %4d px of %4d, 24 rows need %4d px of %4d"
          % (name, height, cap, 80 * width, room_width, 24 * height, room))
    # Not scrolled: row 0 starts at the left; the full row 1 ends inside.
    if view.ink_left - view.left > width or view.ink_right >= view.right - 1 or room_width < 80 * width:
        fail("%s: the 80 columns are not all inside the window" % name)
    if room < 24 * height:
        fail("%s: the 24 rows need %d px, the screen has %d" % (name, 24 * height, room))
    # A window that can grow no more: as wide or as high as the screen allows.
    screen_full = view.shot.width >= 0.9 * SCREEN[0] or view.shot.height >= 0.85 * SCREEN[1]
    return {"line": height, "cap": cap, "fill": max(80 * width / room_width, 24 * height / room),
            "screen_full": screen_full}


def keys(*names):
    for name in names:
        xdotool("key", "--window", window, name)
        time.sleep(0.15)


def start_game():
    """The game started and the rules read: row 0 a question, row 1 a full line."""
    keys("ctrl+s")
    wait_for_screen(app, "Chceš znát pravidla hry?")
    keys("a")
    wait_for_screen(app, "Přeješ si nápovědu?")


def scheme_colours(name):
    """The text and background colours of the screen, the most common two."""
    view = View()
    counts = view.shot.colours((view.left, view.top, view.right - view.left, view.bottom - view.top)).most_common(2)
    background, text_colour = counts[0][0], counts[1][0]
    ratio = contrast(text_colour, background)
    print("%-10s text %s on %s: contrast %.2f:1" % (name, text_colour, background, ratio))
    if ratio < 7:
        fail("%s: contrast %.2f:1 is below 7:1" % (name, ratio))
    return [list(text_colour), list(background)]


WHITE_ON_BLACK = [[255, 255, 255], [0, 0, 0]]
YELLOW_ON_BLACK = [[255, 255, 0], [0, 0, 0]]


def shows(name, figures, percent, colours, before=None):
    """The screen at the size step and in the colours given (the text's
    size once it differs from before)."""
    settled(before)
    figures[name] = measure(name)
    in_proportion(name, figures, percent)
    got = scheme_colours(name)
    if got != colours:
        fail("%s: the colours are %s, not %s" % (name, got, colours))


def in_proportion(name, figures, percent):
    """The capital as many times higher as the step says, or, where that
    would not fit on the screen, the grid filling a window that can grow no
    more in one direction."""
    got = figures[name]
    ratio = got["cap"] / figures["100"]["cap"]
    wanted = percent / 100
    # Hinting puts a capital on whole pixels: one pixel either way at 100 %
    # grows with the size, and one more at this size.
    if abs(got["cap"] - wanted * figures["100"]["cap"]) <= wanted + 1:
        print("%-10s a capital %.2f times as high as at 100 %%" % (name + " %", ratio))
        return
    if ratio < wanted and got["fill"] >= 0.9 and got["screen_full"]:
        print("%-10s the grid fills the window (%.2f times the normal size)" % (name + " %", ratio))
        return
    fail("at %s %% a capital is %.2f times as high as at 100 %%" % (name, ratio))


if phase == "sizes":
    start_game()
    figures = {}
    normal = settled(None)
    figures["100"] = measure("100 %")
    keys("ctrl+plus", "ctrl+equal", "ctrl+KP_Add")  # 125, 150, 200
    settled(normal)
    figures["200"] = measure("200 %")
    in_proportion("200", figures, 200)
    keys("ctrl+plus", "ctrl+plus", "ctrl+plus")  # 250, 300, 400
    time.sleep(1)
    settled(None)
    figures["400"] = measure("400 %")
    in_proportion("400", figures, 400)
    if figures["400"]["cap"] < figures["200"]["cap"]:
        fail("the letters at 400 % are smaller than at 200 %")
    # Maximised (the window manager's Alt+F10) at 100 %: the grid as large as fits.
    keys("ctrl+0")
    time.sleep(1)
    normal = settled(None)
    # Through the X server, where the window manager's key grab sees it.
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "alt+F10")
    settled(normal)
    figures["maximised"] = maximised = measure("maximised")
    if maximised["fill"] < 0.9 or not maximised["screen_full"] or maximised["cap"] <= figures["100"]["cap"]:
        fail("maximised, the grid fills only %.0f %% of the window" % (100 * maximised["fill"]))
    xdotool("key", "alt+F10")
    time.sleep(1)
    settled(None)
    # At 200 %, each scheme in turn (Ctrl+K).
    keys("ctrl+plus", "ctrl+plus", "ctrl+plus")
    settled(normal)
    figures["schemes"] = [scheme_colours("scheme 1")]
    for n in range(2, 5):
        keys("ctrl+k")
        time.sleep(1)
        figures["schemes"].append(scheme_colours("scheme %d" % n))
    if len({str(s) for s in figures["schemes"]}) != 4:
        fail("Ctrl+K did not show four different schemes: %s" % figures["schemes"])
    figures["restart"] = [char_size(), figures["schemes"][-1]]
    json.dump(figures, open(figures_file, "w"))
elif phase == "restarted":
    figures = json.load(open(figures_file))
    start_game()
    got = [list(settled(None)), scheme_colours("restarted")]
    if got != figures["restart"]:
        fail("after the restart: %s; before: %s" % (got, figures["restart"]))
    print("after the restart: the same size and colours")
elif phase == "desktop":
    figures = json.load(open(figures_file))
    start_game()
    settled(None)
    figures["150"] = measure("desktop")
    in_proportion("150", figures, 150)
    print("desktop text scaling 1.5: a capital %.2f times the normal" % (figures["150"]["cap"] / figures["100"]["cap"]))
elif phase.startswith("dark_"):
    # The desktop asks for text scaling 2.0 and dark high contrast.
    figures = json.load(open(figures_file))
    start_game()
    if phase == "dark_next_scheme":
        shows("dark", figures, 200, WHITE_ON_BLACK)
        keys("ctrl+k")
        time.sleep(1)
        shows("Ctrl+K", figures, 200, YELLOW_ON_BLACK)
    elif phase == "dark_scheme_kept":
        shows("restarted", figures, 200, YELLOW_ON_BLACK)
    elif phase == "dark_normal_size":
        shows("dark", figures, 200, WHITE_ON_BLACK)
        large = char_size()
        keys("ctrl+0")
        shows("Ctrl+0", figures, 100, WHITE_ON_BLACK, before=large)
    elif phase == "dark_size_kept":
        shows("restarted", figures, 100, WHITE_ON_BLACK)
    else:
        fail("no phase " + phase)
    print("%s: the size and the colours as they should be" % phase)
