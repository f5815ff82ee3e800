"""The display's side of bench/braille_display.sh: listens, starts BRLTTY with
the Virtual driver, starts the benchmark given, and matches each "printed N
TIME" it writes to the moment the Visual line "line N" arrives (both on the
monotonic clock). A benchmark that writes no such lines prints its own figures.
Usage: braille_display_latency.py FOLDER BENCHMARK [ARGUMENTS...]"""
import os
import socket
import statistics
import subprocess
import sys
import threading
import time

folder, bench = sys.argv[1], sys.argv[2:]
# A BrlAPI port no other run uses (the end-to-end test may be on at the same
# time): one named after this process, passing over a lock a killed BRLTTY left.
port = next((name for name in (str(os.getpid()) + digit for digit in "0123456789")
             if not os.path.exists("/var/lib/BrlAPI/." + name)), None)
if port is None:
    sys.exit("every BrlAPI port named after process %d has a lock left in /var/lib/BrlAPI" % os.getpid())
path = os.path.join(folder, "disp.sock")
server = socket.socket(socket.AF_UNIX)
server.bind(path)
server.listen(1)
server.settimeout(15)
brltty = subprocess.Popen(
    ["brltty", "-n", "-e", "-q", "-f", "/dev/null", "-P", os.path.join(folder, "pid"), "-W", folder, "-U", folder,
     "-b", "vr", "-d", "client:" + path, "-x", "no", "-s", "no", "-t", "cs", "-A", "auth=none,host=:" + port],
    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    connection, _ = server.accept()
    connection.sendall(b"cells 40\n")
    shown = {}

    def read():
        pending = b""
        while True:
            data = connection.recv(4096)
            if not data:
                return
            arrived = time.monotonic_ns()
            pending += data
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                text = line.decode("utf-8", "replace")
                if text.startswith('Visual "line '):
                    number = text[len('Visual "line '):].split()[0].rstrip('"')
                    shown.setdefault(int(number), arrived)

    threading.Thread(target=read, daemon=True).start()
    env = dict(os.environ, BRLAPI_HOST=":" + port, BRLAPI_AUTH="none")
    result = subprocess.run(bench, env=env, capture_output=True, text=True, timeout=300)
    printed = [line.split() for line in result.stdout.splitlines() if line.startswith("printed ")]
    if not printed:
        sys.stdout.write(result.stdout)
        sys.stderr.write(result.stderr)
        sys.exit(result.returncode)
    time.sleep(0.5)
    latencies = []
    for _, number, at in printed:
        if int(number) in shown:
            latencies.append((shown[int(number)] - int(at)) / 1e6)
    if not latencies:
        sys.exit("no line reached the display")
    print("PRINT to display: %d lines, median %.1f ms, max %.1f ms, %d not shown"
          % (len(latencies), statistics.median(latencies), max(latencies), len(printed) - len(latencies)))
finally:
    # Ended as a stop does, it takes its socket and lock away.
    brltty.terminate()
    try:
        brltty.wait(timeout=10)
    except subprocess.TimeoutExpired:
        brltty.kill()
        brltty.wait(timeout=10)
