#!/usr/bin/env bash
# An effect on a 1024 x 768 virtual screen: it shows a picture, the picture moves, Esc ends it.
# Usage: effect.sh PROGRAM LOOK [OPTIONS...]   (--window: in a window)
. "$(dirname "$0")/lib.sh"
program=$1
FX_LOOK=$2

fx_xstart 1024x768
fx_launch "$program" "${@:3}"
sleep 1
fx_ppm "$FX_WORK/a.ppm"
lit=$("$FX_LOOK" lit "$FX_WORK/a.ppm")
echo "lit pixels: $lit"
[ "$lit" -gt 10000 ] || fx_fail "the picture is (almost) blank"
sleep 0.5
fx_ppm "$FX_WORK/b.ppm"
moved=$("$FX_LOOK" diff "$FX_WORK/a.ppm" "$FX_WORK/b.ppm")
echo "pixels changed over half a second: $moved"
[ "$moved" -gt 1000 ] || fx_fail "the picture does not move"
xdotool key Escape
fx_wait_end 2
[ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
echo "ok"
