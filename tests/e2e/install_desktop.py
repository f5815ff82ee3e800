"""The program started from its menu entry: its window shows, Ctrl+S speaks
the first question (heard on the recording of the null sink, argv[1])."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "support"))
from desktop import application_or_fail, fail, focus_main_window, screen_text, wait_until, xdotool  # noqa: E402
from sink_recording import peak, seconds  # noqa: E402

RAW = sys.argv[1]
app = application_or_fail(30)
focus_main_window()
time.sleep(1.0)
before = seconds(RAW)
xdotool("key", "ctrl+s")
wait_until("the rules question", lambda: "Chceš znát pravidla hry?" in screen_text(app), 20, app)
time.sleep(2.0)
heard = peak(RAW, before, seconds(RAW))
print("loudest sample after Ctrl+S: %.3f" % heard)
if heard < 0.05:
    fail("the first question was not heard")
