#!/usr/bin/env bash
# The live host swaps an effect that plays Ogg Vorbis from its own data, again and again: the tune
# goes on across each swap, its bytes still there after the library they came from is unloaded,
# and the host ends with Esc as usual.   Usage: liveogg.sh FXLIVE PROBE.cpp LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1
FX_LOOK=$3
fx_live_copy "$2"

fx_xstart 1024x768
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$FX_WORK/played.raw" fx_launch "$fxlive" "$source"
for save in 1 2 3 4 5; do
    sleep 0.5
    echo "// save $save" >>"$source"
    fx_until_swaps "$save" 60 || fx_fail "save $save was not swapped in: $(cat "$FX_WORK/stderr")"
    kill -0 "$FX_PID" 2>/dev/null || fx_fail "the host ended after save $save: $(cat "$FX_WORK/stderr")"
done
sleep 1 # the tune is read on from the last swap
kill -0 "$FX_PID" 2>/dev/null || fx_fail "the host ended after the swaps: $(cat "$FX_WORK/stderr")"
grep -q "crashed" "$FX_WORK/stderr" && fx_fail "a crash was said: $(cat "$FX_WORK/stderr")"
xdotool key Escape
fx_wait_end 10
[ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc: $(cat "$FX_WORK/stderr")"
echo ok
