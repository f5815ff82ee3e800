"""Looks in a raw recording (mono, 48 kHz: 32-bit float as SDL's disk audio
driver writes it, or 16-bit as parec records a sink's monitor) for the chords
of a tune: for each chord some stretch of the recording where each of its
tones stands well above the frequencies around it.
Usage: find_tune.py FILE hanging|winning [f32|s16]"""
import array
import math
import sys

RATE_HZ = 48000
WINDOW_S = 0.2

TUNES = {
    "hanging": [(400, 450, 600, 720), (220, 263, 328, 440), (220, 292, 348, 440)],
    "winning": [(263, 328, 391, 524), (263, 328, 391, 660), (247, 292, 391, 495), (247, 292, 391, 587)],
}


def power(samples, frequency_hz):
    """Goertzel: the power of one frequency in the samples."""
    coefficient = 2 * math.cos(2 * math.pi * frequency_hz / RATE_HZ)
    s1 = s2 = 0.0
    for x in samples:
        s1, s2 = x + coefficient * s1 - s2, s1
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2


def holds_chord(samples, tones):
    """Each tone of the chord is at least 10 times stronger than the middle
    between it and its neighbours, where no tone of the chord lies."""
    for tone in tones:
        on = power(samples, tone)
        off = [power(samples, tone * 0.93), power(samples, tone * 1.07)]
        if on < 10 * max(off) or on < 1e-3:
            return False
    return True


def main():
    path, tune = sys.argv[1], sys.argv[2]
    sixteen_bit = len(sys.argv) > 3 and sys.argv[3] == "s16"
    samples = array.array("h" if sixteen_bit else "f")
    with open(path, "rb") as f:
        data = f.read()
    samples.frombytes(data[:len(data) - len(data) % samples.itemsize])
    if sys.byteorder != "little":
        samples.byteswap()
    if sixteen_bit:
        samples = array.array("f", (x / 32768.0 for x in samples))
    window = int(WINDOW_S * RATE_HZ)
    # Only the stretches that sound; silence is skipped quickly.
    starts = [s for s in range(0, len(samples) - window, window // 2)
              if max(abs(x) for x in samples[s:s + window:16]) > 1e-3]
    missing = []
    for tones in TUNES[tune]:
        if not any(holds_chord(samples[s:s + window], tones) for s in starts):
            missing.append(tones)
    seconds = len(samples) / RATE_HZ
    if missing:
        print("the %s tune is not in the %.1f s recording: no %s" % (tune, seconds, missing))
        sys.exit(1)
    print("the %s tune is in the %.1f s recording (%d stretches sound)" % (tune, seconds, len(starts)))


main()
