#!/usr/bin/env python3
"""Writes the zoomer's texture, a 256 x 256 PCX of 8-bit indices with its palette: a woven
pattern of our own, made here rather than taken from anywhere.   Usage: make-texture.py OUT.pcx"""
import math
import struct
import sys

SIZE = 256


def index(x, y):
    # Woven bands over a soft ring: each band a run of 32 shades.
    band = ((x >> 5) ^ (y >> 5)) & 3
    dx, dy = x - 128, y - 128
    ring = int(16 + 15 * math.cos(math.hypot(dx, dy) / 9.0))
    return band * 64 + ring + ((x ^ y) & 16)


def palette():
    hues = [(255, 96, 32), (32, 160, 255), (255, 220, 64), (160, 64, 255)]
    out = bytearray()
    for r, g, b in hues:
        for i in range(64):
            t = i / 63.0
            out += bytes(int(c * (0.15 + 0.85 * t)) for c in (r, g, b))
    return out


def rle(row):
    out = bytearray()
    i = 0
    while i < len(row):
        run = 1
        while i + run < len(row) and row[i + run] == row[i] and run < 63:
            run += 1
        if run > 1 or row[i] >= 0xC0:
            out += bytes((0xC0 | run, row[i]))
        else:
            out.append(row[i])
        i += run
    return out


header = struct.pack("<BBBBHHHHHH", 0x0A, 5, 1, 8, 0, 0, SIZE - 1, SIZE - 1, 72, 72)
header += bytes(48) + bytes((0, 1)) + struct.pack("<HH", SIZE, 1)
header += bytes(128 - len(header))
body = bytearray()
for y in range(SIZE):
    body += rle(bytes(index(x, y) for x in range(SIZE)))
with open(sys.argv[1], "wb") as f:
    f.write(header + body + bytes((12,)) + palette())
