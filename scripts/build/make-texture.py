#!/usr/bin/env python3
"""Writes the zoomer's texture, a 256 x 256 PCX of 8-bit indices with its palette: a woven
pattern of our own, made here rather than taken from anywhere.   Usage: make-texture.py OUT.pcx"""
import math
import os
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


sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pcx  # noqa: E402

pcx.write(sys.argv[1], SIZE, SIZE, ([index(x, y) for x in range(SIZE)] for y in range(SIZE)),
          palette())
