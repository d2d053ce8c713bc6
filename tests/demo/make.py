#!/usr/bin/env python3
"""Writes the demo tests' track files (the default tempo: 16 rows a second): fade at 0.5 from
30 s to 32 s, flash at 0.5 from 34 s to 36 s, 0 elsewhere.   Usage: make.py FOLDER"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts" / "build"))
from tracks import STEP, write  # noqa: E402  the track file's one writer

write(sys.argv[1], {
    "fade": [(0, 0.0, STEP), (480, 0.5, STEP), (512, 0.0, STEP)],
    "flash": [(0, 0.0, STEP), (544, 0.5, STEP), (576, 0.0, STEP)],
})
