"""Reads the caption and the menu of the real program started in English."""
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "support"))
from desktop import application_or_fail, descendants, fail, find  # noqa: E402

EXPECTED_CAPTION = "kalvera - Kalvera Basic Interpreter"
# The menu as a screen reader names it: the captions without their accelerator marks.
EXPECTED_ITEMS = ["Program", "Start", "Exit", "Settings", "Braille keyboard", "Braille display",
                  "Sounds...", "Voice...",
                  "Use SAPI5 voice", "Environment...", "Help", "About"]

app = application_or_fail()
deadline = time.time() + 20
frame = None
while frame is None and time.time() < deadline:
    frame = find(app, pyatspi.ROLE_FRAME)
    time.sleep(0.1)
if frame is None:
    fail("the program shows no window")
if frame.name != EXPECTED_CAPTION:
    fail("the caption is %r, not %r" % (frame.name, EXPECTED_CAPTION))
menu_roles = (pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM)
names = {node.name.replace("&", "") for node in descendants(frame) if node.getRole() in menu_roles}
missing = [item for item in EXPECTED_ITEMS if item not in names]
if missing:
    fail("the menu lacks %s; it has %s" % (missing, sorted(names)))
print("english: the caption and the %d menu captions are English" % len(EXPECTED_ITEMS))
