#!/usr/bin/env bash
# The live host swapping between two modes many times: each swap starts the display again at the
# new width, and its memory stays flat.
# Usage: livemodes.sh FXLIVE LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1
FX_LOOK=$2
fx_live_copy "$FX_ROOT/effect/plasma.cpp"

fx_xstart 1024x768
# Large blocks straight from the system and back to it when freed, so that resident memory
# counts what is in use rather than what the allocator keeps for later.
MALLOC_MMAP_THRESHOLD_=131072 fx_launch "$fxlive" "$source"
rss() { awk '/VmRSS/ { print $2 }' "/proc/$FX_PID/status"; }
# Saves the width and waits for the swap; the window then has that width at 2x.
width_saved() {
    local before i
    before=$(fx_swaps)
    sed -i "s/^int32_t VIS_Width = [0-9]*;/int32_t VIS_Width = $1;/" "$source"
    for i in $(seq 100); do
        [ "$(fx_swaps)" -gt "$before" ] && return 0
        kill -0 "$FX_PID" 2>/dev/null || fx_fail "the host is gone: $(tail -3 "$FX_WORK/stderr")"
        sleep 0.1
    done
    fx_fail "no swap to width $1: $(tail -3 "$FX_WORK/stderr")"
}
window=$(xdotool search --pid "$FX_PID" | head -1)
for round in $(seq 5); do width_saved 328; width_saved 320; done
before=$(rss)
for round in $(seq 25); do width_saved 328; width_saved 320; done
after=$(rss)
echo "resident memory after 10 mode-changing swaps: $before kB; after 50 more: $after kB"
[ $((after - before)) -lt 4096 ] || fx_fail "memory grew by $((after - before)) kB over 50 swaps"
width_saved 328
size=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
[ "${size%x*}" = 656 ] || fx_fail "the window is $size after the last swap, not 656 wide"
xdotool key Escape
fx_wait_end 5
echo "ok: 61 swaps between two modes"
