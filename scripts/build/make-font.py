#!/usr/bin/env python3
"""Writes the scroller's font sheet, a PCX of 16 x 6 cells (' ' to 127, 16 x 20 pixels each):
the framework's own 5 x 7 glyphs (platform/common/glyphs.cpp) at twice the size, shaded from
index 16 at the top to 29 at the bottom, outlined in index 1 on 0.
Usage: make-font.py GLYPHS.cpp OUT.pcx"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pcx  # noqa: E402

CELL_W, CELL_H = 16, 20
SCALE, LEFT, TOP = 2, 2, 3


def glyphs(source):
    rows = re.findall(r"\{((?:0x[0-9A-Fa-f]{2},?\s*){7})\}", open(source).read())
    return [[int(v, 16) for v in re.findall(r"0x[0-9A-Fa-f]{2}", r)] for r in rows]


def sheet(font):
    w, h = 16 * CELL_W, 6 * CELL_H
    pixels = [[0] * w for _ in range(h)]
    for c, glyph in enumerate(font[:96]):
        x0, y0 = (c % 16) * CELL_W + LEFT, (c // 16) * CELL_H + TOP
        body = {(x0 + x * SCALE + dx, y0 + y * SCALE + dy)
                for y, bits in enumerate(glyph) for x in range(5) if bits >> (4 - x) & 1
                for dx in range(SCALE) for dy in range(SCALE)}
        for (x, y) in body:
            for ox in (-1, 0, 1):
                for oy in (-1, 0, 1):
                    if (x + ox, y + oy) not in body:
                        pixels[y + oy][x + ox] = 1
        for (x, y) in body:
            pixels[y][x] = 16 + (y - y0) * 13 // (7 * SCALE - 1)
    return w, h, pixels


def palette():
    out = bytearray(768)
    out[3:6] = bytes((20, 24, 80))
    for i in range(14):
        t = i / 13
        out[(16 + i) * 3:(17 + i) * 3] = bytes((255, int(230 - 150 * t), int(90 - 70 * t)))
    return out


w, h, pixels = sheet(glyphs(sys.argv[1]))
pcx.write(sys.argv[2], w, h, pixels, palette())
