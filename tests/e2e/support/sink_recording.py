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


def loud_spans(raw, start_s, end_s, threshold=0.02, gap_s=0.3):
    """The stretches of sound between the two times, as (start, end) pairs in
    seconds: sound is a 10 ms block whose loudest sample passes the threshold,
    and a stretch ends at a silence of gap_s or more."""
    import array
    block = BYTES_PER_SECOND // 100
    first = int(start_s * 100)
    with open(raw, "rb") as f:
        f.seek(first * block)
        data = f.read(max(0, int(end_s * 100) - first) * block)
    samples = array.array("h")
    samples.frombytes(data[:len(data) - len(data) % 2])
    spans = []
    level = threshold * 32768
    per_block = block // 2
    for i in range(0, len(samples) // per_block):
        chunk = samples[i * per_block:(i + 1) * per_block]
        if max(chunk) < level and -min(chunk) < level:
            continue
        at = (first + i) / 100.0
        if spans and at - spans[-1][1] < gap_s:
            spans[-1][1] = at + 0.01
        else:
            spans.append([at, at + 0.01])
    return [tuple(span) for span in spans]
