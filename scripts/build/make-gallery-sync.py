#!/usr/bin/env python3
"""Writes the gallery demo's track files: its running order on the tune's 512 rows (64 a pattern,
8.33 a second). Six parts, each starting on a beat and crossfading into the next over the last
8 rows of its share; a fade in from black over the first 16 rows and out over the last 24; a
white flash decaying over 8 rows at the start of each part after the first.   Usage: make-gallery-sync.py FOLDER"""
import sys

from tracks import LINEAR, SMOOTH, STEP, write
STARTS = [0, 88, 172, 256, 340, 424]
TRACKS = {
    "part": [(0, 0, STEP)] + [key for part, row in enumerate(STARTS[1:], 1)
                              for key in ((row - 8, part - 1, SMOOTH), (row, part, STEP))],
    "fade": [(0, 1, LINEAR), (16, 0, STEP), (488, 0, LINEAR), (512, 1, STEP)],
    "flash": [(0, 0, STEP)] + [key for row in STARTS[1:] for key in ((row, 0.8, LINEAR), (row + 8, 0, STEP))],
}

write(sys.argv[1], TRACKS)
