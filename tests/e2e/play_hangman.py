"""Plays a game of hangman with the real program as a blind player would:
keys from the keyboard (xdotool), the screen read through the accessibility
interface (AT-SPI), as a screen reader reads it. Exits non-zero on a fault."""
import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "support"))
from desktop import (application_or_fail, fail, find, focus_main_window, screen_text, wait_for_screen, wait_until,  # noqa: E402
                     xdotool)

app = application_or_fail()
frame = find(app, pyatspi.ROLE_FRAME)
if find(frame, pyatspi.ROLE_TEXT, "Obrazovka") is None:
    fail("the main window has no text screen named in Czech for a screen reader")


def wait_for(wanted, after=None):
    return wait_for_screen(app, wanted, after)


def menu_item_enabled(name):
    item = find(frame, pyatspi.ROLE_MENU_ITEM, name)
    if item is None:
        fail("no menu item " + name)
    return item.getState().contains(pyatspi.STATE_ENABLED)


focus_main_window()


def key(name):
    before = screen_text(app)
    xdotool("key", "--delay", "30", name)
    return before


RUN_ITEMS = ["Spustit", "Zvuky...", "Prostředí...", "Hlas...", "Používat hlas SAPI5", "Nápověda"]

key("ctrl+s")
wait_for("Chceš znát pravidla hry?")
for item in RUN_ITEMS:
    if menu_item_enabled(item):
        fail(item + " is enabled during the run")
for item in ["Konec", "Braillská klávesnice"]:
    if not menu_item_enabled(item):
        fail(item + " is disabled during the run")

before = key("n")
wait_for("Přeješ si nápovědu?", before)
before = key("n")
text = wait_for("Napiš písmeno", before)
if "Město má " not in text:
    fail("the length of the town was not announced", text)

# No town holds a digit: ten misses bring the player to the gallows, the
# eleventh hangs him.
distances = ["Jsi vzdálen od šibenice %d metrů." % d for d in range(9, 4, -1)]
distances += ["Jsi vzdálen od šibenice 4 metry.", "Jsi vzdálen od šibenice 3 metry.",
              "Jsi vzdálen od šibenice dva metry.", "Už jsi od ní vzdálen pouze jeden metr.",
              "Stojíš na šibenici."]
for digit, distance in zip("1234567890", distances):
    before = key(digit)
    wait_for(distance, before)
before = key("1")
text = wait_for("Chceš hádat znovu?", before)
for line in ["Seš kaput.", "Město, které jsi měl uhodnout je "]:
    if line not in text:
        fail("the hanging did not show: " + line, text)

before = key("n")
text = wait_for("hotovo", before)
if "Bojíš se, že bys zase visel, viď?" not in text:
    fail("the farewell of a hanged player is missing", text)
# The run ends once its last line has been said.
wait_until("the commands given back after the run", lambda: all(menu_item_enabled(item) for item in RUN_ITEMS), 30, app)
print("hangman: played to the gallows; the screen, the farewell and the menu read as expected")
