#!/usr/bin/env bash
# The live host runs an effect with its files: the zoomer's texture, built into each library.
# Usage: livedata.sh FXLIVE SOURCE LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1 source=$2
FX_LOOK=$3
fx_xstart 1024x768
fx_launch "$fxlive" "$source"
sleep 1
fx_ppm "$FX_WORK/a.ppm"
grep -q "VIS_Init" "$FX_WORK/stderr" && fx_fail "the effect did not start: $(cat "$FX_WORK/stderr")"
# 320 x 200 at 4:3 in a window at 2x: 640 x 480 of picture at (192, 144). Its last 40 rows lie
# past what square pixels (640 x 400) would fill.
bottom=$("$FX_LOOK" lit "$FX_WORK/a.ppm" 192 $((144 + 440)) 640 40)
below=$("$FX_LOOK" lit "$FX_WORK/a.ppm" 0 $((144 + 480)) 1024 $((768 - 624)))
echo "lit in the picture's last 40 rows: $bottom; below the window: $below"
[ "$bottom" -gt $((640 * 40 / 2)) ] || fx_fail "the texture is not drawn at 4:3"
[ "$below" -eq 0 ] || fx_fail "the picture runs past the window"
xdotool key Escape
fx_wait_end 5
[ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
echo ok
