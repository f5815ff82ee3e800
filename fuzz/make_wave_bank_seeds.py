#!/usr/bin/env python3
"""Writes the seed banks of the wave-bank fuzz target into corpus/wave_bank/:
small banks in the layout of docs/sounds-format.md, one of each kind of wave
the program plays, and two damaged ones."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "wave_bank")


def wave(name, looped, rate_hz, volume_cdb, samples):
    data = bytes([len(name)]) + name.encode("ascii") + bytes([1 if looped else 0])
    data += struct.pack("<IiI", rate_hz, volume_cdb, len(samples))
    return data + struct.pack("<%dh" % len(samples), *samples)


def bank(waves):
    body = b"".join(waves)
    return b"KALWAVES" + struct.pack("<HHI", 1, len(waves), 16 + len(body)) + body


def sine(count, amplitude):
    return [int(round(amplitude * math.sin(2 * math.pi * i / count))) for i in range(count)]


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


os.makedirs(OUT, exist_ok=True)
tone = wave("snd11", True, 28160, 0, sine(64, 32767))
click = wave("click16", False, 48000, -600, [32767, -32768, 16000, -8000, 0, 0])
beep = wave("beep", False, 22050, -10000, sine(32, 20000) * 4)
write("three_waves.dat", bank([tone, click, beep]))
write("one_wave.dat", bank([wave("x", False, 1, 0, [1])]))
write("cut_short.dat", bank([tone, click])[:-7])
write("name_twice.dat", bank([click, click]))
