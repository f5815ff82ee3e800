"""Plays the start of a hangman game on a Braille display: BRLTTY's Virtual
driver makes this script the display. It listens on a Unix socket, starts
BRLTTY, takes the driver's connection, says it has 40 cells, then reads the
lines BRLTTY sends (Visual "<text>", Braille "<dots per cell>") and sends the
display's keys as text, one at a time.

Usage (inside the session of desktop_session.sh, the program already started
with BRLAPI_HOST=:PORT BRLAPI_AUTH=none, PORT a name no other run uses):
  braille_display.py play PID FOLDER PORT
"""
import os
import socket
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "support"))
from desktop import fail, focus_main_window, xdotool  # noqa: E402

CELLS = 40
KEY_GAP_S = 0.2
# Where BRLTTY makes its BrlAPI socket and the lock that names its process.
BRLAPI_SOCKETS = "/var/lib/BrlAPI"


class Display:
    """The display's side of the Virtual driver, with every line heard."""

    def __init__(self, folder, port):
        self.folder = folder
        self.port = port
        self.lines = []  # (time, kind, text)
        self.lock = threading.Lock()
        self.brltty = None
        self.connection = None

    def start(self, cells_after_s=0):
        """Starts BRLTTY and takes its driver's connection; the display tells
        its cells after the time given, and BRLTTY has no display till then."""
        path = os.path.join(self.folder, "disp.sock")
        if os.path.exists(path):
            os.unlink(path)
        server = socket.socket(socket.AF_UNIX)
        server.bind(path)
        server.listen(1)
        server.settimeout(15)
        self.brltty = subprocess.Popen(
            ["brltty", "-n", "-e", "-q", "-f", "/dev/null", "-P", os.path.join(self.folder, "pid"),
             "-W", self.folder, "-U", self.folder, "-b", "vr", "-d", "client:" + path,
             "-x", "no", "-s", "no", "-t", "cs", "-A", "auth=none,host=:%s" % self.port],
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.folder, "brltty.log"), "ab"))
        try:
            self.connection, _ = server.accept()
        except socket.timeout:
            fail("BRLTTY did not connect to the display within 15 s")
        server.close()
        threading.Thread(target=self.read, args=(self.connection,), daemon=True).start()
        self.check_server()
        time.sleep(cells_after_s)
        self.connection.sendall(b"cells %d\n" % CELLS)

    def check_server(self):
        """BRLTTY serves the port itself. One that finds another server there
        goes on without BrlAPI, and the program is that other server's client."""
        lock = os.path.join(BRLAPI_SOCKETS, "." + self.port)
        owner = ""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            try:
                with open(lock) as f:
                    owner = f.read().strip()
            except OSError:
                owner = ""
            if owner == str(self.brltty.pid):
                return
            time.sleep(0.05)
        fail("BRLTTY (process %d) does not serve BrlAPI port %s; its lock names %r"
             % (self.brltty.pid, self.port, owner))

    def read(self, connection):
        pending = b""
        while True:
            try:
                data = connection.recv(4096)
            except OSError:
                return
            if not data:
                return
            pending += data
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                text = line.decode("utf-8", "replace")
                kind, _, rest = text.partition(" ")
                with self.lock:
                    self.lines.append((time.monotonic(), kind, rest.strip('"')))

    def kill(self):
        """Ends BRLTTY as a stop does, so it takes its socket and lock away."""
        self.brltty.terminate()
        try:
            self.brltty.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.brltty.kill()
            self.brltty.wait(timeout=10)
        self.connection.close()

    def send(self, command):
        self.connection.sendall(command.encode() + b"\n")
        time.sleep(KEY_GAP_S)

    def visual(self):
        with self.lock:
            shown = [text for _, kind, text in self.lines if kind == "Visual"]
        return shown[-1] if shown else None

    def braille(self):
        with self.lock:
            shown = [text for _, kind, text in self.lines if kind == "Braille"]
        return shown[-1].split("|") if shown else []

    def wait(self, what, check, timeout_s=10):
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            shown = self.visual()
            if shown is not None and check(shown):
                return shown
            time.sleep(0.05)
        with self.lock:
            history = "\n".join("%.2f %s %s" % line for line in self.lines[-12:] if line[1] == "Visual")
        fail("%s: not on the display within %s s; it shows %r" % (what, timeout_s, self.visual()), history)

    def wait_for(self, text, timeout_s=10):
        return self.wait(repr(text), lambda shown: text in shown, timeout_s)

    def answer(self, cells, then):
        """Types the cells, once, and waits for the text that follows."""
        for cell in cells:
            self.send("passdots %d" % cell)
        self.wait_for(then, 30)


def wait_for_active_window(what, check, timeout_s=10):
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        active = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True,
                                timeout=timeout_s).stdout.strip()
        if check(active):
            return
        time.sleep(0.05)
    fail("%s is not the active window within %s s" % (what, timeout_s))


def play(pid, folder, port):
    # The program was there first, and BRLTTY is there before its display, as
    # when one is plugged in later: the program tries while BRLTTY has no cells
    # yet, and takes the display once it has.
    display = Display(folder, port)
    display.start(cells_after_s=2.5)
    started = time.monotonic()
    display.wait("the program's screen instead of BRLTTY's", lambda shown: "no screen" not in shown, 15)
    print("braille display: taken %.1f s after the display told its cells" % (time.monotonic() - started))

    # Each answer comes as soon as its question is on the display, while it is
    # still spoken: a key that comes during the question cuts its speech and is
    # the answer, as a key of the keyboard is.
    main_window = focus_main_window()
    xdotool("key", "ctrl+s")
    display.wait_for("pravidla hry?", 30)
    display.answer([29], "si n")  # n, dots 1-3-4-5: no rules; "Přeješ si nápovědu?"
    display.answer([1], "Napi")  # a: the hint

    # A capital through the capital sign: no town has A in it.
    display.answer([32, 1], "tuje.")
    # The answer is longer than the display: it shows the part with its end.
    end = display.visual()
    if not end.startswith("tuje."):
        fail("the display does not show the end of the answer from its first cell", end)
    display.send("fwinlt")
    display.wait_for("Toto p")
    display.send("fwinrt")
    display.wait("panned back to the end", lambda shown: shown.startswith("tuje."))

    # The review: Up opens it on the first line; routing moves its caret.
    xdotool("key", "Up")
    display.wait_for("pravidla hry?")
    display.send("lndn")
    display.wait("the review's next line", lambda shown: "pravidla hry?" not in shown)
    display.send("route 5")
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and "78" not in (display.braille() + [""] * CELLS)[5]:
        time.sleep(0.05)
    cells = display.braille()
    if len(cells) <= 5 or "78" not in cells[5]:
        fail("routing did not put the review's caret on cell 6", "|".join(cells))
    # Escape closes the review once its window has the keyboard, which the
    # window manager gives it a moment after it shows.
    wait_for_active_window("the review's window", lambda active: active not in ("", main_window))
    xdotool("key", "Escape")
    # Back in the game, which asks again.
    display.wait_for("Napi", 30)
    beside_a_screen_reader(display, port)

    # BRLTTY ends and comes back: the program goes on and shows its line again.
    shown_before = display.visual()
    display.kill()
    time.sleep(1)
    if subprocess.run(["kill", "-0", str(pid)]).returncode != 0:
        fail("the program ended with BRLTTY")
    display.lines.clear()
    display.start()
    came_back = time.monotonic()
    display.wait("the line again after BRLTTY came back", lambda shown: shown == shown_before, 15)
    print("braille display: shown again %.1f s after BRLTTY came back" % (time.monotonic() - came_back))
    display.kill()
    print("braille display: question, dots, capital sign, panning, review, BRLTTY restarted")


def beside_a_screen_reader(display, port):
    """A screen reader's Braille on the same display, as Orca's is: at BrlAPI's
    default priority, set again as Orca does each time it shows something. The
    program's line stays while its window is active; the screen reader's shows
    while the menu is open, and the program's comes back after it."""
    import brlapi
    theirs = "screen reader here"
    reader = brlapi.Connection((":" + port).encode(), b"none")
    try:
        reader.enterTtyModeWithPath([])
        reader.setParameter(brlapi.PARAM_CLIENT_PRIORITY, 0, False, 50)
        reader.writeText(theirs)
        written = time.monotonic()
        time.sleep(1.5)
        with display.lock:
            taken = [text for at, kind, text in display.lines if kind == "Visual" and at > written and theirs in text]
        if taken:
            fail("the screen reader's Braille took the display while the program's window is active", taken[-1])
        ours = display.visual()
        xdotool("key", "F10")  # the Program menu
        display.wait("the screen reader's Braille while the menu is open", lambda shown: theirs in shown)
        xdotool("key", "Escape")
        display.wait("the program's line again after the menu", lambda shown: shown == ours)
    finally:
        reader.closeConnection()
    print("braille display: beside a screen reader's Braille, the program's line in its window, theirs in the menu")


def main():
    command = sys.argv[1]
    if command == "play":
        play(int(sys.argv[2]), sys.argv[3], sys.argv[4])
    else:
        fail("unknown command " + command)


main()
