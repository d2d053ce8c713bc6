#!/usr/bin/env python3
"""Writes the gallery's tune, a 4-channel ProTracker module of our own making: a bass, a lead,
a pad and a hat over four patterns of 64 rows at speed 6 and 125 BPM (0.12 s a row), so 30.72 s
in all. The effect that plays it follows its rows. With --long, the gallery demo's: its four
patterns played twice in another order, 61.44 s.   Usage: make-tune.py OUT.mod [--long]"""
import math
import random
import struct
import sys

random.seed(1993)


def wave(kind, length):
    out = bytearray()
    for i in range(length):
        t = i / length
        if kind == "square":
            v = 90 if t < 0.5 else -90
        elif kind == "saw":
            v = int(110 * (2 * t - 1))
        elif kind == "sine":
            v = int(100 * math.sin(2 * math.pi * t))
        else:  # noise, fading
            v = int(random.randint(-100, 100) * (1 - t) ** 2)
        out.append(v & 0xFF)
    return bytes(out)


# Samples: (name, data, loop start, loop length) in bytes; looped ones play one period a loop.
samples = [
    ("bass", wave("square", 64), 0, 64),
    ("lead", wave("saw", 32), 0, 32),
    ("pad", wave("sine", 64), 0, 64),
    ("hat", wave("noise", 1200), 0, 2),
]

# Amiga periods of octaves 1 to 3, C to B.
PERIODS = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
           428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
           214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113]


def note(sample, pitch, effect=0, param=0):
    period = PERIODS[pitch] if pitch is not None else 0
    return struct.pack(">BBBB", (sample & 0xF0) | (period >> 8), period & 0xFF,
                       ((sample & 0x0F) << 4) | effect, param)


EMPTY = b"\0\0\0\0"
CHORDS = [(0, 3, 7), (5, 8, 12), (7, 10, 14), (3, 7, 10)]  # Cm, Fm, Gm, Eb


def pattern(index):
    rows = []
    for row in range(64):
        chord = CHORDS[(index + row // 32) % 4]
        bass = note(1, chord[0] + (12 if row % 8 == 4 else 0), 0xC, 48) if row % 4 == 0 else EMPTY
        step = (row * 5 + index * 3) % 7
        lead = note(2, 12 + chord[step % 3] + (7 if step > 4 else 0), 0xC, 36) \
            if row % 2 == 0 and index > 0 else EMPTY
        pad = note(3, 12 + chord[1], 0xC, 20) if row % 32 == 0 else EMPTY
        hat = note(4, 30, 0xC, 40 if row % 4 == 2 else 20) if row % 2 == 1 or row % 4 == 2 else EMPTY
        rows.append(bass + lead + pad + hat)
    if index == 0:  # speed 6, 125 BPM, said on the first row
        rows[0] = rows[0][:12] + note(4, 30, 0xF, 6)
    return b"".join(rows)


header = b"fxframe demo tune".ljust(20, b"\0")
for i in range(31):
    if i < len(samples):
        name, data, start, loop = samples[i]
        header += name.encode().ljust(22, b"\0")
        header += struct.pack(">HBBHH", len(data) // 2, 0, 64, start // 2, loop // 2)
    else:
        header += bytes(22) + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
order = [0, 1, 2, 3, 1, 2, 3, 0] if sys.argv[2:] == ["--long"] else [0, 1, 2, 3]
header += bytes((len(order), 127)) + bytes(order).ljust(128, b"\0") + b"M.K."
body = b"".join(pattern(i) for i in range(4))
data = b"".join(s[1] for s in samples)
with open(sys.argv[1], "wb") as f:
    f.write(header + body + data)
