"""The recording of the null sink's monitor (48 kHz, 16-bit, mono raw), as
parec writes it while a script runs."""
import os
import subprocess

BYTES_PER_SECOND = 96000


def seconds(raw):
    """How long the recording is so far."""
    return os.path.getsize(raw) / float(BYTES_PER_SECOND)


def peak(raw, start_s, end_s):
    """The loudest sample between the two times, 0 to 1."""
    out = subprocess.run(["sox", "-t", "raw", "-r", "48000", "-e", "signed", "-b", "16", "-c", "1", raw, "-n",
                          "trim", "%.3f" % start_s, "=%.3f" % end_s, "stat"], capture_output=True, text=True,
                         timeout=60).stderr
    for line in out.splitlines():
        if line.startswith("Maximum amplitude"):
            return float(line.split()[-1])
    return 0.0
