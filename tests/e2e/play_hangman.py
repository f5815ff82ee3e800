"""Plays a game of hangman with the real program as a blind player would:
keys from the keyboard (xdotool), the screen read through the accessibility
interface (AT-SPI), as a screen reader reads it. Exits non-zero on a fault."""
import subprocess
import sys
import time

import pyatspi

TIMEOUT_S = 20


def fail(message, screen=None):
    print("FAIL:", message)
    if screen is not None:
        print("---- screen ----")
        print(screen)
    sys.exit(1)


def find(accessible, role, name=None):
    """The first descendant with the role (and name), depth first."""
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


app = application()
frame = find(app, pyatspi.ROLE_FRAME)
screen = find(frame, pyatspi.ROLE_TEXT, "Screen")
if screen is None:
    fail("the main window has no text screen for a screen reader")


def screen_text():
    text = screen.queryText()
    return text.getText(0, text.characterCount)


def wait_for(wanted, after=None):
    """Waits until the screen shows wanted (and, when given, differs from after)."""
    deadline = time.time() + TIMEOUT_S
    while time.time() < deadline:
        current = screen_text()
        if wanted in current and (after is None or current != after):
            return current
        time.sleep(0.05)
    fail("the screen never showed: " + wanted, screen_text())


def menu_item_enabled(name):
    item = find(frame, pyatspi.ROLE_MENU_ITEM, name)
    if item is None:
        fail("no menu item " + name)
    return item.getState().contains(pyatspi.STATE_ENABLED)


window = subprocess.run(["xdotool", "search", "--sync", "--name", "^kalvera - "], check=True,
                        capture_output=True, text=True).stdout.split()[0]
subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)


def key(name):
    before = screen_text()
    subprocess.run(["xdotool", "key", "--delay", "30", name], check=True)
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
for item in RUN_ITEMS:
    if not menu_item_enabled(item):
        fail(item + " is still disabled after the run")
print("hangman: played to the gallows; the screen, the farewell and the menu read as expected")
