"""Large print and high contrast in the real program: the text size steps and
a maximised window keep the whole 80 x 24 grid inside the window while the
letters grow in proportion; every colour scheme measured on the screen has a
contrast of at least 7:1. Arguments: the phase ("sizes", "restarted" or
"desktop"), the file to keep figures in between phases."""
import json
import sys
import time

import pyatspi

from desktop import application_or_fail, fail, find, focus_main_window, wait_for_screen, wait_until, xdotool
from screen_pixels import Shot, contrast

phase, figures_file = sys.argv[1], sys.argv[2]
app = application_or_fail()
window = focus_main_window()
screen_node = None


def screen():
    global screen_node
    if screen_node is None:
        screen_node = find(app, pyatspi.ROLE_TEXT, "Screen")
    return screen_node


def text():
    t = screen().queryText()
    return t.getText(0, t.characterCount)


def box(offset):
    return tuple(screen().queryText().getCharacterExtents(offset, pyatspi.DESKTOP_COORDS))


def window_box():
    frame = find(app, pyatspi.ROLE_FRAME) or app[0]
    return tuple(frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))


def row_start(row):
    lines = text().split("\n")
    return sum(len(line) + 1 for line in lines[:row])


def settled(before, timeout_s=10):
    """The size of a character once it has stopped changing (and differs from before)."""
    deadline, last = time.time() + timeout_s, None
    while time.time() < deadline:
        now = box(0)
        if now == last and now[3] > 0 and (before is None or now[2:] != before[2:]):
            return now
        last = now
        time.sleep(0.4)
    fail("the text size never settled (it stayed %s)" % (last,))


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def measure(name):
    """The grid's corners inside the window, and the height of a capital letter."""
    lines = text().split("\n")
    if len(lines) < 24 or any(len(lines[r]) != 80 for r in range(24)):
        fail("%s: the screen is not full" % name, text())
    win = window_box()
    for row in (0, 23):
        for column in (0, 79):
            corner = box(row_start(row) + column)
            if not inside(corner, win):
                fail("%s: row %d column %d at %s lies outside the window %s" % (name, row + 1, column + 1, corner, win))
    # A capital letter on the screen, and the rows of it that hold ink.
    whole = text()
    capital = next(i for i, c in enumerate(whole) if c in "MNCHSJ")
    letter = box(capital)
    shot = Shot()
    background = shot.colours((letter[0], letter[1], letter[2], 2)).most_common(1)[0][0]
    ink = shot.ink_rows(letter, background)
    cap = ink[-1] - ink[0] + 1 if ink else 0
    grid = (box(row_start(0) + 79)[0] + box(row_start(0) + 79)[2] - box(0)[0],
            box(row_start(23))[1] + box(row_start(23))[3] - box(0)[1])
    print("%-10s line %3d px, capital %3d px, grid %4d x %4d in a window of %4d x %4d"
          % (name, letter[3], cap, grid[0], grid[1], win[2], win[3]))
    return {"line": letter[3], "cap": cap, "grid": grid, "window": win[2:]}


def keys(*names):
    for name in names:
        xdotool("key", "--window", window, name)
        time.sleep(0.15)


def fill_the_screen():
    keys("ctrl+s")
    wait_for_screen(app, "Chceš znát pravidla hry?")
    keys("a")
    wait_for_screen(app, "Přeješ si nápovědu?")
    keys("n")
    for letter in "qwxyzqwx":
        keys(letter)
        time.sleep(0.3)
    wait_until("a full screen", lambda: len(text().split("\n")) >= 24 and len(text().split("\n")[23]) == 80, 20, app)


def scheme_colours(name):
    """The text and background colours of the screen's grid, the most common two."""
    first, last = box(0), box(row_start(23) + 79)
    area = (first[0], first[1], last[0] + last[2] - first[0], last[1] + last[3] - first[1])
    counts = Shot().colours(area).most_common()
    background = counts[0][0]
    text_colour = counts[1][0]
    ratio = contrast(text_colour, background)
    print("%-10s text %s on %s: contrast %.2f:1" % (name, text_colour, background, ratio))
    if ratio < 7:
        fail("%s: contrast %.2f:1 is below 7:1" % (name, ratio))
    return [text_colour, background]


if phase == "sizes":
    fill_the_screen()
    figures = {}
    normal = settled(None)
    figures["100"] = measure("100 %")
    keys("ctrl+plus", "ctrl+equal", "ctrl+KP_Add")  # 125, 150, 200
    settled(normal)
    figures["200"] = measure("200 %")
    keys("ctrl+plus", "ctrl+plus")  # 250 ... 400
    at_200 = box(0)
    settled(at_200)
    figures["400"] = measure("400 %")
    ratio = figures["200"]["cap"] / figures["100"]["cap"]
    if abs(ratio - 2) > 0.2:
        fail("at 200 %% a capital is %.2f times as high as at 100 %%" % ratio)
    for name in ("400",):
        grown = figures[name]
        fills = max(grown["grid"][0] / grown["window"][0], grown["grid"][1] / grown["window"][1])
        if grown["cap"] <= figures["200"]["cap"] or (abs(grown["cap"] / figures["100"]["cap"] - 4) > 0.3 and fills < 0.9):
            fail("at %s %% the letters neither grew to 4 times nor fill the window" % name)
    # Maximised (the window manager's Alt+F10) at 100 %: the grid as large as fits.
    keys("ctrl+0")
    settled(box(0))
    xdotool("key", "--window", window, "alt+F10")
    settled(box(0))
    figures["maximised"] = maxi = measure("maximised")
    fills = max(maxi["grid"][0] / maxi["window"][0], maxi["grid"][1] / maxi["window"][1])
    if fills < 0.9 or maxi["cap"] < figures["200"]["cap"]:
        fail("maximised, the grid fills only %.0f %% of the window" % (100 * fills))
    xdotool("key", "--window", window, "alt+F10")
    settled(box(0))
    # Back at 200 %, each scheme in turn (Ctrl+K).
    keys("ctrl+plus", "ctrl+plus", "ctrl+plus")
    settled(box(0))
    figures["schemes"] = [scheme_colours("scheme 1")]
    for n in range(2, 5):
        keys("ctrl+k")
        time.sleep(1)
        figures["schemes"].append(scheme_colours("scheme %d" % n))
    if len({tuple(map(tuple, s)) for s in figures["schemes"]}) != 4:
        fail("Ctrl+K did not show four different schemes: %s" % figures["schemes"])
    figures["restart_line"] = box(0)[3]
    figures["restart_colours"] = figures["schemes"][-1]
    json.dump(figures, open(figures_file, "w"))
    xdotool("key", "--window", window, "alt+F4")
elif phase == "restarted":
    figures = json.load(open(figures_file))
    fill_the_screen()
    line = settled(None)[3]
    colours = scheme_colours("restarted")
    if line != figures["restart_line"] or colours != figures["restart_colours"]:
        fail("after the restart: line %d px, %s; before: %d px, %s"
             % (line, colours, figures["restart_line"], figures["restart_colours"]))
    print("after the restart: the same size and colours")
    xdotool("key", "--window", window, "alt+F4")
elif phase == "desktop":
    figures = json.load(open(figures_file))
    fill_the_screen()
    got = measure("desktop")
    ratio = got["cap"] / figures["100"]["cap"]
    if abs(ratio - 1.5) > 0.15:
        fail("under a desktop with text scaling 1.5 a capital is %.2f times the normal" % ratio)
    print("desktop text scaling 1.5: a capital %.2f times the normal" % ratio)
    xdotool("key", "--window", window, "alt+F4")
