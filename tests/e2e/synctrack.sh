#!/usr/bin/env bash
# A recording follows a track file built into the program exactly: the probe's grey is track
# "level" (0 at row 0, linear to 255 at row 32, 16 rows a second), frame n of a 16 fps lossless
# recording at row n.   Usage: synctrack.sh SYNCED_RENDER
. "$(dirname "$0")/lib.sh"
work=$FX_WORK
"$1" --record "$work/t.mkv" --seconds 2.5 --fps 16 --scale 1 2>/dev/null
ffmpeg -v error -i "$work/t.mkv" -vf crop=1:1:160:120,format=gray -f rawvideo "$work/grey.raw"
python3 - "$work/grey.raw" <<'PY'
import sys
greys = list(open(sys.argv[1], "rb").read())
expected = [min(255, int(n * 255 / 32 + 0.5)) for n in range(len(greys))]
wrong = [(n, g, e) for n, (g, e) in enumerate(zip(greys, expected)) if g != e]
print("%d frames; frame 8: %d, 16: %d, 32: %d" % (len(greys), greys[8], greys[16], greys[32]))
if len(greys) != 40 or wrong:
    print("FAIL: frames off the track (frame, grey, expected): %s" % wrong[:5])
    sys.exit(1)
PY
echo ok
