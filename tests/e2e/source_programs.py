"""Programs from source in the real window, as a blind user runs them: keys by
xdotool, the screen, the menu and the file dialog read through the
accessibility bus, what is heard measured on the recording of the null sink
(48 kHz 16-bit mono). Speech is on, as on a first run.
  source_programs.py open RAW PROGRAMS PID   Ctrl+O: a program that talks and
      takes a key, the review opened while it waits; one waiting in an INKEY$ loop (its CPU measured) stopped by
      Ctrl+C; one that ends with an error; one refused before it runs
  source_programs.py stop RAW PROGRAMS PID   started as "kalvera smycka.bas"
      (10 GOTO 10): Ctrl+Break stops it; a program printing in a loop opened
      with Ctrl+O and stopped by Ctrl+C; then Ctrl+S starts the game
  source_programs.py running                 a program runs (the Start item is
      disabled), for the script to close the window
PROGRAMS is the folder of the test programs the script wrote."""
import os
import re
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "support"))
from desktop import WindowSession, descendants, fail, find, wait_until, xdotool  # noqa: E402
import sink_recording  # noqa: E402

TIMEOUT_S = 30
DIALOG_TITLE = "Otevřít program"
DONE = "hotovo"
# A loop that waits for a key must not spin: a generous bound that still
# catches a busy loop (one spinning uses a whole core). The real figure is
# the benchmark's (bench/inkey_wait.sh).
WAITING_CPU_BOUND = 0.20
# Speech: a 10 ms block whose loudest sample passes this, as sink_recording.
HEARD_AT_LEAST_S = 0.3


class Session(WindowSession):
    # --- what is shown ---

    def wait_for(self, wanted, timeout_s=TIMEOUT_S):
        wait_until("the screen showing " + wanted, lambda: wanted in self.screen(), timeout_s, self.app)
        return self.screen()

    def wait_for_match(self, pattern, timeout_s=TIMEOUT_S):
        found = []
        wait_until("the screen matching " + pattern,
                   lambda: found.append(re.search(pattern, self.screen())) or found[-1], timeout_s, self.app)
        return found[-1].group(0)


    def wait_for_idle(self):
        """The run has ended: "hotovo" shown and said, Start and Open program given back."""
        self.wait_for(DONE)
        wait_until("the commands given back after the run",
                   lambda: self.enabled("Spustit") and self.enabled(DIALOG_TITLE), TIMEOUT_S, self.app)

    def check_running(self):
        if self.enabled("Spustit") or self.enabled(DIALOG_TITLE):
            fail("Start or Open program is enabled while a program runs", self.screen())

    # --- keys ---

    def key(self, name):
        xdotool("key", "--delay", "30", name)

    # --- what is heard ---

    def now(self):
        return sink_recording.seconds(self.raw)

    def heard_s(self, start_s, end_s=None):
        """How long speech or sound was heard between the two times."""
        end_s = self.now() if end_s is None else end_s
        return sum(b - a for a, b in sink_recording.loud_spans(self.raw, start_s, end_s))

    def wait_for_quiet(self, since_s, quiet_s=1.0, timeout_s=TIMEOUT_S):
        """Waits until nothing has been heard for quiet_s (what was said has ended)."""
        def quiet():
            spans = sink_recording.loud_spans(self.raw, since_s, self.now())
            last = spans[-1][1] if spans else since_s
            return self.now() - last >= quiet_s
        wait_until("silence after speech", quiet, timeout_s, self.app)

    def expect_heard(self, what, start_s, end_s=None, timeout_s=10):
        """Speech (or sound) heard between the two times; with no end, what
        is heard from start_s on, waiting for it for timeout_s at the most."""
        heard = self.heard_s(start_s, end_s)
        deadline = time.time() + (0 if end_s is not None else timeout_s)
        while heard < HEARD_AT_LEAST_S and time.time() < deadline:
            time.sleep(0.1)
            heard = self.heard_s(start_s)
        print("%s: heard for %.2f s" % (what, heard))
        if heard < HEARD_AT_LEAST_S:
            fail("%s was not heard (%.2f s of sound)" % (what, heard), self.screen())

    def review(self):
        """The screen review's window while it is open, else None."""
        return next((w for w in self.app if w is not None and w.name == "Obrazovka"
                     and w.getRole() != pyatspi.ROLE_FRAME and w.getState().contains(pyatspi.STATE_SHOWING)), None)

    # --- the file dialog ---

    def dialog(self):
        for window in self.app:
            if window is not None and window.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FILE_CHOOSER) \
                    and window.name == DIALOG_TITLE and window.getState().contains(pyatspi.STATE_SHOWING):
                return window
        return None

    def file_name_field(self, dialog):
        """The dialog's file name field: its one editable text that has the
        focus when the dialog opens, as a screen reader finds it."""
        fields = [n for n in descendants(dialog) if n.getRole() == pyatspi.ROLE_TEXT
                  and n.getState().contains(pyatspi.STATE_EDITABLE) and n.getState().contains(pyatspi.STATE_SHOWING)]
        focused = [n for n in fields if n.getState().contains(pyatspi.STATE_FOCUSED)]
        return focused[0] if focused else None

    def open_program(self, path):
        """Ctrl+O, the path typed into the dialog's file name field, Enter.
        Returns the recording's time at Enter."""
        if not self.enabled(DIALOG_TITLE):
            fail("Open program is disabled in an idle window", self.screen())
        self.key("ctrl+o")
        found = []
        wait_until("the dialog " + DIALOG_TITLE, lambda: found.append(self.dialog()) or found[-1], TIMEOUT_S, self.app)
        dialog = found[-1]
        fields = []
        wait_until("the file name field with the focus",
                   lambda: fields.append(self.file_name_field(dialog)) or fields[-1], TIMEOUT_S, self.app)
        field = fields[-1]

        def field_text():
            text = field.queryText()
            return text.getText(0, text.characterCount)

        xdotool("type", "--delay", "15", path)
        wait_until("the path in the file name field", lambda: field_text() == path, TIMEOUT_S, self.app)
        at = self.now()
        self.key("Return")
        wait_until("the dialog to close", lambda: self.dialog() is None, TIMEOUT_S, self.app)
        return at


def cpu_share(pid, seconds):
    """The share of one core the process used over the next seconds (user and
    system time of all its threads, /proc/PID/stat)."""
    def ticks():
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime, stime
    before, started = ticks(), time.monotonic()
    time.sleep(seconds)
    used = ticks() - before
    return used / os.sysconf("SC_CLK_TCK") / (time.monotonic() - started)


def talking_program(s, programs):
    """Its PRINT lines shown and heard while shown, a key taken by INKEY$."""
    entered = s.open_program(os.path.join(programs, "pozdrav.bas"))
    s.wait_for("Dobrý den, tady je program ze souboru.")
    first_shown = s.now()
    s.wait_for("Stiskni klávesu.")
    second_shown = s.now()
    s.check_running()
    if "Stiskl jsi" in s.screen():
        fail("the program went past its INKEY$ loop with no key", s.screen())
    s.expect_heard("the first PRINT, while it was the last line", entered, second_shown)
    s.wait_for_quiet(second_shown)
    s.expect_heard("the second PRINT", second_shown)
    print("first line shown at %.2f s, second at %.2f s of the recording" % (first_shown, second_shown))

    # The review works while the program waits, and its keys stay out of INKEY$.
    s.key("Up")
    wait_until("the review", lambda: s.review() is not None, TIMEOUT_S, s.app)
    memo = s.review()
    text = find(memo, pyatspi.ROLE_TEXT).queryText()
    if "Stiskni klávesu." not in text.getText(0, text.characterCount):
        fail("the review does not show the program's lines", s.screen())
    time.sleep(1.5)
    s.key("Escape")
    wait_until("the review to close", lambda: s.review() is None, TIMEOUT_S, s.app)
    s.wait_for_quiet(s.now())
    if "Stiskl jsi" in s.screen():
        fail("a key of the review reached the program's INKEY$", s.screen())
    print("the review opened and closed while the program waited")

    typed = s.now()
    s.key("x")
    s.wait_for("Stiskl jsi x.")
    s.wait_for_idle()
    s.expect_heard("the answer to the key and hotovo", typed)
    print("Ctrl+O: the program talked, took the key x and ended with hotovo")


def waiting_program_stopped(s, programs):
    """An INKEY$ loop costs little while it waits; Ctrl+C stops it at its line."""
    s.open_program(os.path.join(programs, "cekani.bas"))
    s.wait_for("Čekám na klávesu.")
    shown = s.now()
    s.wait_for_quiet(shown)
    s.check_running()
    share = cpu_share(s.pid, 3.0)
    print("the INKEY$ loop, waiting: %.1f %% of a core over 3 s" % (100 * share))
    if share > WAITING_CPU_BOUND:
        fail("the INKEY$ loop spins: %.0f %% of a core while it waits" % (100 * share), s.screen())
    pressed = s.now()
    s.key("ctrl+c")
    s.wait_for("Přerušeno na řádku 20")
    s.wait_for_idle()
    s.expect_heard("Přerušeno na řádku 20", pressed)
    if "Tohle se nemá objevit." in s.screen():
        fail("the key that stopped the program reached its INKEY$", s.screen())
    print("Ctrl+C stopped the INKEY$ loop: Přerušeno na řádku 20")


def failing_program(s, programs):
    """An error ends the run with its message and the line's text."""
    s.open_program(os.path.join(programs, "chyba.bas"))
    s.wait_for("RETURN bez GOSUB na řádku 30")
    shown = s.now()
    text = s.wait_for("30 RETURN")
    if "Začínám." not in text:
        fail("the program's PRINT before its error is missing", text)
    s.expect_heard("RETURN bez GOSUB na řádku 30", shown)
    s.wait_for_idle()
    print("the error named its line, and the line's text is on the screen")

    s.wait_for_quiet(s.now())
    s.open_program(os.path.join(programs, "odmitnuty.bas"))
    text = s.wait_for("Číslo řádku podruhé na řádku 20")
    s.expect_heard("Číslo řádku podruhé na řádku 20", s.now())
    if "Tohle se nemá objevit." in text:
        fail("a program with a line number twice ran", text)
    wait_until("the commands after the refusal",
               lambda: s.enabled("Spustit") and s.enabled(DIALOG_TITLE), TIMEOUT_S, s.app)
    print("a line number twice: refused before the run, the line named")


def open_cases(raw, programs, pid):
    s = Session(raw, int(pid))
    talking_program(s, programs)
    waiting_program_stopped(s, programs)
    failing_program(s, programs)


def stop_cases(raw, programs, pid):
    s = Session(raw, int(pid))
    # Started with "kalvera smycka.bas": 10 GOTO 10, which never waits.
    wait_until("the program from the command line running", lambda: not s.enabled("Spustit"), TIMEOUT_S, s.app)
    time.sleep(1.0)
    s.check_running()
    share = cpu_share(s.pid, 1.0)
    print("10 GOTO 10 runs: %.0f %% of a core" % (100 * share))
    pressed = s.now()
    s.key("ctrl+Pause")
    s.wait_for("Přerušeno na řádku 10")
    s.wait_for_idle()
    s.expect_heard("Přerušeno na řádku 10 after Ctrl+Break", pressed)
    print("Ctrl+Break stopped 10 GOTO 10")

    # A program that prints in a loop: Ctrl+C comes while it speaks.
    s.wait_for_quiet(s.now())
    s.open_program(os.path.join(programs, "pocitani.bas"))
    s.wait_for("Řádek 3")
    s.check_running()
    s.key("ctrl+c")
    where = s.wait_for_match(r"Přerušeno na řádku (10|20)")
    s.expect_heard(where, s.now())
    s.wait_for_idle()
    counted = s.screen()
    time.sleep(1.0)
    if s.screen() != counted:
        fail("the screen changed after the stop", s.screen())
    print("Ctrl+C stopped the printing loop: " + where)

    # The window is usable: the built-in game starts.
    s.wait_for_quiet(s.now())
    pressed = s.now()
    s.key("ctrl+s")
    s.wait_for("Chceš znát pravidla hry?")
    s.expect_heard("the game's first question", pressed)
    print("Ctrl+S then started the game")


def running():
    s = Session()
    s.wait_for("Běžím.")
    time.sleep(0.5)
    s.check_running()
    print("a program runs; the window is closed now")


def main():
    command = sys.argv[1]
    if command == "open":
        open_cases(*sys.argv[2:5])
    elif command == "stop":
        stop_cases(*sys.argv[2:5])
    elif command == "running":
        running()
    else:
        fail("unknown command " + command)


main()
