"""Beside Orca, with the program's own speech on: plays the program while Orca
runs (see orca_quiet.sh), measures on the program's own sink how long it was
heard, then reads Orca's debug log. The first question after Ctrl+S, pressed
as the first key, is heard as long as without Orca; Alt+P as the first key
opens the Program menu, and Orca says its item, and so does F10 after it; Orca says the window's title
when it appears, says nothing of the game and the review, echoes no key of the
main window, and speaks every control of the sound and language dialogs.
  orca_quiet.py question <program.raw> <alone.json>   without Orca: the question's length
  orca_quiet.py play <steps.json> <program.raw> <orca pid>   plays, writes the times, texts and lengths
  orca_quiet.py menu <menu.json> <orca pid>                  Alt+P as the first key
The first key comes while Orca is busy, as it is when an application is new
to it: it is stopped for a moment, so it answers late for that key.
  orca_quiet.py check <orca log> <steps.json> <alone.json> <menu log> <menu.json>"""
import json
import os
import re
import signal
import sys
import time
from datetime import datetime

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "support"))
from desktop import (descendants, fail, focus_main_window, screen_text,
                     wait_until, xdotool)  # noqa: E402
from sink_recording import loud_spans, seconds  # noqa: E402

TIMEOUT_S = 20
FIRST_QUESTION = "Chceš znát pravidla hry?"
# The first question, without Orca, is heard for about 1.4 s.
HEARD_SHARE = 0.9
# "<time> - SPEECH OUTPUT: '<text>'" and the voice: " voice=<name>", "{...}".
SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?(?:\{.*\})?\s*$")
STAMP = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - ")


def key(name, pause_s=0.4):
    xdotool("key", "--delay", "40", name)
    time.sleep(pause_s)


def now():
    return datetime.now().strftime("%H:%M:%S.%f")


def lines(text):
    return [line.strip() for line in text.splitlines() if len(line.strip()) >= 3]


def top_dialog(app, pyatspi):
    """The dialog that is showing, or None."""
    for window in app:
        if window is not None and window.getRole() == pyatspi.ROLE_DIALOG \
                and window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def focused(window, pyatspi):
    return next((n for n in descendants(window) if n.getState().contains(pyatspi.STATE_FOCUSED)), None)


def walk_dialog(app, pyatspi, opening_keys):
    """Opens a dialog, Tabs through its controls and closes it with Escape;
    returns the names of the controls that had the focus."""
    key(opening_keys)
    dialog = []
    wait_until("a dialog after " + opening_keys, lambda: dialog.append(top_dialog(app, pyatspi)) or dialog[-1],
               TIMEOUT_S, app)
    window = dialog[-1]
    time.sleep(1.0)
    names = []
    for _ in range(10):
        control = focused(window, pyatspi)
        if control is not None and control.name in names:
            break
        if control is not None:
            names.append(control.name)
        key("Tab", 0.8)
    key("Escape")
    wait_until("the dialog to close", lambda: top_dialog(app, pyatspi) is None, TIMEOUT_S, app)
    time.sleep(1.5)
    return {"title": window.name, "controls": names}


def while_orca_is_busy(orca_pid, keys):
    """The keys typed while Orca cannot answer for them; it answers 0.4 s later."""
    if orca_pid is None:
        key(keys, 0)
        return
    os.kill(orca_pid, signal.SIGSTOP)
    try:
        key(keys, 0.4)
    finally:
        os.kill(orca_pid, signal.SIGCONT)


def first_question_heard(app, raw, orca_pid=None):
    """Ctrl+S as the first key: how long the first question sounds on the
    program's sink, until it has been quiet for a second."""
    pressed = seconds(raw)
    while_orca_is_busy(orca_pid, "ctrl+s")
    wait_until("the first question", lambda: FIRST_QUESTION in screen_text(app), TIMEOUT_S, app)
    deadline = time.time() + 10
    while time.time() < deadline:
        spans = loud_spans(raw, pressed, seconds(raw))
        if spans and seconds(raw) - spans[-1][1] > 1.0:
            break
        time.sleep(0.2)
    spans = loud_spans(raw, pressed, seconds(raw))
    return round(spans[0][1] - spans[0][0], 3) if spans else 0.0


def question(raw, out_file):
    from desktop import application_or_fail
    app = application_or_fail(TIMEOUT_S)
    focus_main_window()
    time.sleep(1.0)
    heard = first_question_heard(app, raw)
    print("without Orca the first question is heard for %.2f s" % heard)
    if heard < 0.5:
        fail("without Orca the first question was heard for %.2f s only" % heard)
    with open(out_file, "w") as out:
        json.dump({"heard": heard}, out)


def menu_showing(app, pyatspi):
    """The Program menu is open: its first item is showing."""
    for node in descendants(app):
        if node.getRole() == pyatspi.ROLE_MENU_ITEM and node.name.replace("&", "") == "Spustit" \
                and node.getState().contains(pyatspi.STATE_SHOWING):
            return True
    return False


def menu(out_file, orca_pid):
    import pyatspi
    from desktop import application_or_fail
    app = application_or_fail(TIMEOUT_S)
    focus_main_window()
    time.sleep(1.0)
    result = {"pressed": now()}
    while_orca_is_busy(int(orca_pid), "alt+p")

    def stays_open():
        deadline = time.time() + 5
        while not menu_showing(app, pyatspi) and time.time() < deadline:
            time.sleep(0.05)
        time.sleep(2.0)
        return menu_showing(app, pyatspi)

    result["still_open"] = stays_open()
    result["checked"] = now()
    key("Escape", 1.0)
    key("F10", 0)
    result["f10_open"] = stays_open()
    key("Escape", 1.0)
    with open(out_file, "w") as out:
        json.dump(result, out)


def play(steps_file, raw, orca_pid):
    import pyatspi
    from desktop import application_or_fail
    app = application_or_fail(TIMEOUT_S)
    focus_main_window()
    time.sleep(1.0)
    steps = {"texts": [], "before_first_key": now()}

    def seen():
        steps["texts"].extend(lines(screen_text(app)))

    def asks_again(before):
        """The game has answered and asks the next question."""
        text = screen_text(app)
        rows = [row.strip() for row in text.splitlines() if row.strip()]
        return text != before and rows and rows[-1] in ("Napiš písmeno", "Chceš hádat znovu?")

    def letter(name):
        before = screen_text(app)
        key(name)
        wait_until("the game to answer " + name, lambda: asks_again(before), TIMEOUT_S, app)
        seen()

    steps["game"] = [now()]
    steps["heard"] = first_question_heard(app, raw, int(orca_pid))
    for typed, asked in [("n", "Přeješ si nápovědu?"), ("n", "Napiš písmeno")]:
        key(typed)
        wait_until("the screen showing " + asked, lambda: asked in screen_text(app), TIMEOUT_S, app)
    seen()
    for name in "aeo":
        letter(name)
    time.sleep(1.0)
    steps["game"].append(now())

    steps["review"] = [now()]
    key("Up", 1.0)
    review = []
    wait_until("the review", lambda: review.append(top_dialog(app, pyatspi)) or review[-1], TIMEOUT_S, app)
    memo = next(n for n in descendants(review[-1]) if n.getRole() == pyatspi.ROLE_TEXT)
    text = memo.queryText()
    steps["texts"].extend(lines(text.getText(0, text.characterCount)))
    for name in ["Down", "Down", "ctrl+Right", "F2"]:
        key(name, 0.8)
    key("Escape", 1.0)
    wait_until("the review to close", lambda: top_dialog(app, pyatspi) is None, TIMEOUT_S, app)
    time.sleep(1.0)
    steps["review"].append(now())

    # The dialogs wait for the end of the game: misses until the question.
    steps["game_end"] = [now()]
    for _ in range(14):
        if "Chceš hádat znovu?" in screen_text(app):
            break
        letter("1")
    key("n")
    wait_until("the end of the run", lambda: "hotovo" in screen_text(app), TIMEOUT_S, app)
    seen()
    time.sleep(1.0)
    steps["game_end"].append(now())

    for name, keys in [("sound", "ctrl+d"), ("language", "ctrl+e")]:
        start = now()
        steps[name] = walk_dialog(app, pyatspi, keys)
        steps[name]["times"] = [start, now()]
    with open(steps_file, "w") as out:
        json.dump(steps, out, ensure_ascii=False, indent=1)


def read_log(log_file):
    """What Orca spoke, as (time, text), and the time of its last line."""
    spoken = []
    last = ""
    with open(log_file, errors="replace") as f:
        for line in f:
            match = SPEECH.match(line)
            if match:
                spoken.append((match.group(1), match.group(2)))
            stamp = STAMP.match(line)
            last = stamp.group(1) if stamp else last
    return spoken, last


def check(log_file, steps_file, alone_file, menu_log, menu_file):
    with open(steps_file) as f:
        steps = json.load(f)
    with open(alone_file) as f:
        alone = json.load(f)
    with open(menu_file) as f:
        opened = json.load(f)
    spoken, last = read_log(log_file)
    faults = []
    # The program's own speech, heard whole beside Orca.
    print("the first question after Ctrl+S: %.2f s with Orca, %.2f s without" % (steps["heard"], alone["heard"]))
    if steps["heard"] < HEARD_SHARE * alone["heard"]:
        faults.append("with Orca the first question was heard for %.2f s, without for %.2f s"
                      % (steps["heard"], alone["heard"]))
    # The start is heard: Orca says the window's title, once.
    titles = [text for at, text in spoken if at <= steps["before_first_key"] and "Kalvera" in text]
    print("Orca at the start: %s" % titles)
    if len(titles) != 1:
        faults.append("Orca said the window's title %d times at the start: %s" % (len(titles), titles))
    elif "frame" in titles[0] or "read only" in titles[0]:
        faults.append("Orca said more than the title at the start: %r" % titles[0])
    # Alt+P as the first key opens the menu, which stays open; Orca says its item.
    menu_spoken, _ = read_log(menu_log)
    after = [text for at, text in menu_spoken if opened["pressed"] <= at <= opened["checked"]]
    print("Orca after Alt+P: %s" % after)
    if not opened["still_open"]:
        faults.append("Alt+P did not open the Program menu, or it did not stay open")
    if not opened["f10_open"]:
        faults.append("F10 did not open the Program menu, or it did not stay open")
    if not any("Spustit" in text for text in after):
        faults.append("Orca did not say the Program menu's item after Alt+P: %s" % after)
    if any("Kalvera" in text for text in after):
        faults.append("Orca said the window's title while its menu was open: %s" % after)
    if last < steps["language"]["times"][1]:
        faults.append("Orca's log ends at %s, before the last dialog closed: it was not written out" % last)

    def said_between(times):
        return [text for at, text in spoken if times[0] <= at <= times[1]]

    # Where the program speaks for itself Orca says nothing at all: no text of
    # the game or the review, no key echo.
    for part in ["game", "review", "game_end"]:
        for text in said_between(steps[part]):
            faults.append("Orca spoke during the %s: %r" % (part, text))
    texts = set(steps["texts"])
    for at, text in spoken:
        for line in texts:
            if line in text:
                faults.append("Orca spoke the program's text %r at %s" % (line, at))
    # In the dialogs Orca speaks; the shortcut that opened each one was typed
    # in the main window, so it is not echoed.
    for part, shortcut in [("sound", "d"), ("language", "e")]:
        said = said_between(steps[part]["times"])
        for text in said:
            if text.strip() in ("left control", "control", shortcut):
                faults.append("Orca echoed the key %r that opened the %s dialog" % (text, part))
        for name in steps[part]["controls"]:
            if not any(name in text for text in said):
                faults.append("Orca did not speak the %s dialog's control %r" % (part, name))
        if not steps[part]["controls"]:
            faults.append("the %s dialog had no control with the focus" % part)
    print("Orca spoke %d times; in the dialogs: %s" % (
        len(spoken), "; ".join(t for part in ("sound", "language") for t in said_between(steps[part]["times"]))))
    if faults:
        for fault in faults[:40]:
            print("FAULT:", fault)
        sys.exit(1)
    print("Orca: quiet in the game and the review, every control of the sound and language dialogs spoken")


if __name__ == "__main__":
    if sys.argv[1] == "question":
        question(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "play":
        play(sys.argv[2], sys.argv[3], sys.argv[4])
    elif sys.argv[1] == "menu":
        menu(sys.argv[2], sys.argv[3])
    else:
        check(*sys.argv[2:7])
