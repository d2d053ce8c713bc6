#!/usr/bin/env python3
"""Compares a demo's picture with what its parts' own pictures say it must be, each part fitted
to the demo's screen by a whole factor, centred on black.
  compare.py fit DEMO.png PART.png           the part alone: exactly
  compare.py mix DEMO.png PART.png NEXT.png  a crossfade half-way: their average, within 1
  compare.py fade DEMO.png PART.png          fade 0.5: half-way to black, within 1
  compare.py flash DEMO.png PART.png         flash 0.5: half-way to white, within 1"""
import subprocess
import sys


def read(path):
    """(width, height, bytes of RGB) through ImageMagick's binary PPM."""
    data = subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True).stdout
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    return int(fields[1]), int(fields[2]), data[at + 1:]


def fitted(part, width, height):
    """The part scaled by the largest whole factor that fits, centred, black around it."""
    w, h, rgb = part
    k = min(width // w, height // h)
    left, top = (width - w * k) // 2, (height - h * k) // 2
    out = bytearray(width * height * 3)
    for y in range(h * k):
        row = rgb[(y // k) * w * 3:(y // k + 1) * w * 3]
        wide = b"".join(row[x * 3:x * 3 + 3] * k for x in range(w))
        at = ((top + y) * width + left) * 3
        out[at:at + len(wide)] = wide
    return out


def main():
    mode, demo = sys.argv[1], read(sys.argv[2])
    width, height, got = demo
    parts = [fitted(read(p), width, height) for p in sys.argv[3:]]
    a = parts[0]
    if mode == "fit":
        want, slack = a, 0
    elif mode == "mix":
        want, slack = bytes((x + y) // 2 for x, y in zip(a, parts[1])), 1
    elif mode == "fade":
        want, slack = bytes(x // 2 for x in a), 1
    else:
        want, slack = bytes((x + 255) // 2 for x in a), 1
    worst = max(abs(x - y) for x, y in zip(got, want))
    if len(got) != len(want) or worst > slack:
        at = next(i for i, (x, y) in enumerate(zip(got, want)) if abs(x - y) > slack)
        pixel = at // 3
        sys.exit(f"{mode}: pixel ({pixel % width}, {pixel // width}) is off by {worst} "
                 f"(allowed {slack}): got {tuple(got[at - at % 3:][:3])}, "
                 f"want {tuple(want[at - at % 3:][:3])}")
    print(f"{mode}: {sys.argv[2]} as its parts say, within {slack}")


main()
