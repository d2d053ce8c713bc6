#!/usr/bin/env python3
"""Writes the demo tests' track files (the default tempo: 16 rows a second): fade at 0.5 from
30 s to 32 s, flash at 0.5 from 34 s to 36 s, 0 elsewhere.   Usage: make.py FOLDER"""
import struct
import sys

TRACKS = {
    "fade": [(0, 0.0), (480, 0.5), (512, 0.0)],
    "flash": [(0, 0.0), (544, 0.5), (576, 0.0)],
}
for name, keys in TRACKS.items():
    with open(f"{sys.argv[1]}/sync_{name}.track", "wb") as f:
        f.write(struct.pack("<I", len(keys)))
        for row, value in keys:
            f.write(struct.pack("<ifB", row, value, 0))
