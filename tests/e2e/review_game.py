"""The review during a game of the real program: keys by xdotool, the screen
and the review dialog read through the accessibility bus, what is heard
measured on the recording of the null sink (argv[1], 48 kHz 16-bit mono)."""
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "support"))
from desktop import (application_or_fail, fail, focus_main_window, screen_text,
                     start_game, wait_until, xdotool)  # noqa: E402
import sink_recording  # noqa: E402

TIMEOUT_S = 30
RAW = sys.argv[1]


def review_open(app):
    return any(w is not None and w.name == "Obrazovka" and w.getState().contains(pyatspi.STATE_SHOWING)
               for w in app)


def key(name):
    xdotool("key", "--delay", "30", name)


def seconds():
    return sink_recording.seconds(RAW)


def peak(start_s, end_s):
    return sink_recording.peak(RAW, start_s, end_s)


APP = application_or_fail(TIMEOUT_S)
focus_main_window()

start_game(APP, key, TIMEOUT_S)
time.sleep(2.5)  # the prompt has been spoken

key("Up")
wait_until("the review", lambda: review_open(APP), TIMEOUT_S, APP)
time.sleep(3.0)  # the caption and the first row
before_down = seconds()
key("Down")
time.sleep(2.0)
heard = peak(before_down + 0.1, seconds())
print("loudest sample after Down: %.3f" % heard)
if heard < 0.05:
    fail("Down in the review was not heard")

key("Escape")
wait_until("the review to close", lambda: not review_open(APP), TIMEOUT_S, APP)
time.sleep(2.0)  # the closing tones and "konec obrazovky"
before = screen_text(APP)
if "Toto písmeno" in before:
    fail("the arrow reached the game", before)
key("1")  # no town holds a digit: the game takes it as a miss
wait_until("the miss", lambda: "Toto písmeno se v hledaném městě nevyskytuje." in screen_text(APP), TIMEOUT_S, APP)
print("the game took the letter typed after the review")
