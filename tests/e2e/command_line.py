"""The talking command line in the real window, as a blind pupil uses it: keys
by xdotool, the screen read through the accessibility bus, what is heard
measured on the recording of the null sink (48 kHz 16-bit mono). Speech is
on, as on a first run.
  command_line.py write RAW PID   Ctrl+N, the CPU of the prompt waiting for a key; a program typed line by line, RUN, LIST,
      EDIT 10 changed with Backspace and typing, LIST 10, SAVE "hra"
  command_line.py load RAW    after a new start: Ctrl+N, LOAD "hra", RUN,
      Escape on the empty line leaves, the commands given back"""
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "support"))
from desktop import WindowSession, descendants, fail, find, wait_until, xdotool  # noqa: E402
import sink_recording  # noqa: E402

TIMEOUT_S = 30
READY = "Připraven"
DONE = "hotovo"
HEARD_AT_LEAST_S = 0.3
# The prompt waits for a key without spinning: a generous bound that still
# catches a busy loop (one spinning uses a whole core).
WAITING_CPU_BOUND = 0.20
# A stored line's tone is 50 ms: heard, but far shorter than speech.
TONE_AT_LEAST_S = 0.03
# Anything spoken lasts longer than this.
TONE_AT_MOST_S = 0.2

# The US keyboard's keys for the characters of the program.
SHIFTED = {'"': "apostrophe", "$": "4", "(": "9", ")": "0", "*": "8", "+": "equal", ":": "semicolon"}
PLAIN = {" ": "space", "=": "equal", ";": "semicolon", ",": "comma", ".": "period", "-": "minus", "/": "slash"}

PROGRAM = [
    '10 PRINT "Dobry den"',
    '20 FOR I=1 TO 3',
    '30 PRINT "Radek";I',
    '40 NEXT I',
]


class Session(WindowSession):

    def lines(self):
        return [line.rstrip() for line in self.screen().splitlines()]

    def wait_until_shown(self, what, predicate, timeout_s=TIMEOUT_S):
        wait_until(what, lambda: predicate(self.lines()), timeout_s, self.app)
        return self.lines()

    def count(self, line):
        return sum(1 for shown in self.lines() if shown == line)

    def wait_for_count(self, line, count, timeout_s=TIMEOUT_S):
        return self.wait_until_shown("the screen showing %r %d times" % (line, count),
                                     lambda lines: sum(1 for shown in lines if shown == line) >= count, timeout_s)


    # --- keys ---

    def key(self, *names):
        xdotool("key", "--delay", "80", *names)

    def type(self, text):
        """Types text key by key, slow enough that each key is taken before the
        next (the machine's key latch holds one key, as the real machine's did).
        Shift is held around its key and let go after it: xdotool's own "type"
        lets Shift go first, and a character reaches the machine when its key
        comes up, with the Shift that typed it no longer held."""
        for c in text:
            if c.isupper() or c in SHIFTED:
                xdotool("keydown", "Shift_L", "key", SHIFTED.get(c, c.lower()), "keyup", "Shift_L")
            else:
                xdotool("key", PLAIN.get(c, c))
            time.sleep(0.09)

    def enter_line(self, text):
        self.type(text)
        self.wait_until_shown("the input line showing " + text, lambda lines: text in lines)
        self.key("Return")

    # --- what is heard ---

    def now(self):
        return sink_recording.seconds(self.raw)

    def heard_s(self, start_s, end_s=None):
        end_s = self.now() if end_s is None else end_s
        return sum(b - a for a, b in sink_recording.loud_spans(self.raw, start_s, end_s))

    def expect_heard(self, what, start_s, at_least_s=HEARD_AT_LEAST_S, timeout_s=10):
        deadline = time.time() + timeout_s
        heard = self.heard_s(start_s)
        while heard < at_least_s and time.time() < deadline:
            time.sleep(0.1)
            heard = self.heard_s(start_s)
        print("%s: heard for %.2f s" % (what, heard))
        if heard < at_least_s:
            fail("%s was not heard (%.2f s of sound)" % (what, heard), self.screen())

    def wait_for_quiet(self, since_s, quiet_s=0.8, timeout_s=TIMEOUT_S):
        def quiet():
            spans = sink_recording.loud_spans(self.raw, since_s, self.now())
            last = spans[-1][1] if spans else since_s
            return self.now() - last >= quiet_s
        wait_until("silence after speech", quiet, timeout_s, self.app)

    # --- steps ---

    def enter_command_line(self):
        if not self.enabled("Příkazový řádek"):
            fail("the Command line item is off before a run", self.screen())
        pressed = self.now()
        self.key("ctrl+n")
        self.wait_for_count(READY, 1)
        self.expect_heard("the ready word", pressed)
        wait_until("Start off while the command line runs", lambda: not self.enabled("Spustit"), TIMEOUT_S, self.app)
        self.wait_for_quiet(pressed)
        print("Ctrl+N: the command line, " + READY)

    def command(self, text, shown, count=1, what=None):
        """Types a command and Enter; waits until the line `shown` is on the screen `count` times."""
        start = self.now()
        self.enter_line(text)
        lines = self.wait_for_count(shown, count)
        self.expect_heard(what or text, start)
        self.wait_for_quiet(start)
        return lines


def cpu_share(pid, seconds):
    """The share of one core the process used over the next seconds (/proc/PID/stat)."""
    def ticks():
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime, stime
    before, started = ticks(), time.monotonic()
    time.sleep(seconds)
    used = ticks() - before
    return used / os.sysconf("SC_CLK_TCK") / (time.monotonic() - started)


def write():
    s = Session(sys.argv[2])
    s.enter_command_line()
    share = cpu_share(int(sys.argv[3]), 2.0)
    print("the prompt waiting for a key: %.1f %% of a core" % (100 * share))
    if share > WAITING_CPU_BOUND:
        fail("the prompt spins while it waits: %.0f %% of a core" % (100 * share), s.screen())

    # Each numbered line: stored with a short tone, nothing said after Enter.
    for line in PROGRAM:
        typed = s.now()
        s.type(line)
        s.wait_until_shown("the input line showing " + line, lambda lines: line in lines)
        s.wait_for_quiet(typed, 0.5)  # the last key's name said
        entered = s.now()
        s.key("Return")
        time.sleep(0.6)
        heard = s.heard_s(entered)
        print("%s: %.2f s heard after Enter" % (line, heard))
        if not TONE_AT_LEAST_S <= heard <= TONE_AT_MOST_S:
            fail("after Enter on %s, not a short tone alone: %.2f s heard" % (line, heard), s.screen())
    print("typed %d lines, each stored with a short tone and nothing said" % len(PROGRAM))

    s.command("RUN", "Radek 3", what="RUN")
    lines = s.wait_for_count(READY, 2)
    for wanted in ("Dobry den", "Radek 1", "Radek 2", "Radek 3"):
        if wanted not in lines:
            fail("RUN did not print " + wanted, s.screen())
    print("RUN: the program printed and said its lines, then " + READY)

    s.command("LIST", PROGRAM[-1], count=2, what="LIST")
    print("LIST: the lines printed and spoken with their numbers")

    # EDIT puts the line into the input line, the caret at its end: four
    # Backspaces take 'den"' off, the rest is typed.
    start = s.now()
    s.enter_line("EDIT 10")
    s.wait_for_count(PROGRAM[0], 3)  # the listed one, the typed one, the input line
    s.expect_heard("the line to edit", start)
    s.key("BackSpace", "BackSpace", "BackSpace", "BackSpace")
    s.wait_until_shown("the input line without 'den\"'", lambda lines: '10 PRINT "Dobry' in lines)
    changed = '10 PRINT "Dobry vecer"'
    s.type('vecer"')
    s.wait_until_shown("the changed input line", lambda lines: changed in lines)
    s.key("Return")
    s.command("LIST 10", changed, count=2, what="LIST 10")
    print("EDIT 10: the line changed without typing it again")

    s.command('SAVE "hra"', "Uloženo: hra.bas", what="SAVE")
    print("SAVE: " + "Uloženo: hra.bas")


def load():
    s = Session(sys.argv[2])
    s.enter_command_line()
    s.command('LOAD "hra"', "Načteno: hra.bas", what="LOAD")
    s.command("RUN", "Radek 3", what="RUN")
    lines = s.lines()
    if "Dobry vecer" not in lines:
        fail("the loaded program did not print its changed line", s.screen())
    print("LOAD and RUN after a new start: Dobry vecer, Radek 1 to 3")
    s.wait_for_count(READY, 2)
    pressed = s.now()
    s.key("Escape")
    s.wait_for_count(DONE, 1)
    s.expect_heard(DONE, pressed)
    wait_until("the commands given back", lambda: s.enabled("Spustit") and s.enabled("Příkazový řádek"),
               TIMEOUT_S, s.app)
    print("Escape on the empty line left the command line: " + DONE)


def main():
    command = sys.argv[1]
    if command == "write":
        write()
    elif command == "load":
        load()
    else:
        fail("unknown command " + command)


main()
