#!/usr/bin/env bash
# A demo end to end on a virtual X server: it ends with its music; a part that refuses to start,
# or throws, is named; the loading bar shows while a slow part starts.
# Usage: run.sh CASE BUILD_DIR LOOK
. "$(dirname "$0")/../e2e/lib.sh"
case_name=$1 build=$2
FX_LOOK=$3

# The 320 x 240 screen is shown 3x on 1024 x 768, at (32, 24); the bar, 192 x 10 at (64, 115),
# is at (224, 369), 576 x 30 there.
bar_only() {
    local bar all
    bar=$("$FX_LOOK" lit "$1" 224 369 576 30)
    all=$("$FX_LOOK" lit "$1")
    echo "lit: $bar in the bar's place, $all in all"
    [ "$bar" -gt 1000 ] && [ "$bar" -eq "$all" ]
}

case $case_name in
end)
    # Three seconds of music, then the demo ends by itself as Esc ends it.
    fx_xstart 1024x768
    start=$(date +%s%N)
    "$build/demoend" >"$FX_WORK/stdout" 2>"$FX_WORK/stderr" &
    FX_PID=$!
    fx_wait_end 30
    took=$((($(date +%s%N) - start) / 1000000))
    echo "ended after $took ms"
    [ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC at the music's end, expected 0: $(cat "$FX_WORK/stderr")"
    [ "$took" -ge 2900 ] || fx_fail "it ended after $took ms, before its music (3 s)"
    ;;
fail | throw)
    # A part's VIS_Init refuses, or throws: the box names the part and its reason; the part
    # started before it is shut down.
    fx_xstart 1024x768
    FX_RC=0
    if [ "$case_name" = fail ]; then
        variable=FX_PART_FAIL said="VIS_Init: the part part16: asked to fail"
    else
        variable=FX_PART_THROW said="VIS_Init threw an exception: the part part16: asked to throw"
    fi
    env "$variable=part16" timeout 20 "$build/demotest" >"$FX_WORK/stdout" 2>"$FX_WORK/stderr" || FX_RC=$?
    cat "$FX_WORK/stderr"
    [ "$FX_RC" -eq 1 ] || fx_fail "exit code $FX_RC, expected 1"
    grep -qF "$said" "$FX_WORK/stderr" || fx_fail "the box did not say: $said"
    grep -qx "shutdown part8" "$FX_WORK/stdout" || fx_fail "the part started before it was not shut down"
    ;;
loading)
    fx_xstart 1024x768
    FX_SLOW_PART=part16 fx_launch "$build/demotest"
    fx_until_screen 2 bar_only || fx_fail "no loading bar while the second part starts"
    "$FX_LOOK" lit "$FX_WORK/shot.ppm" 224 369 192 30 >"$FX_WORK/filled"
    [ "$(cat "$FX_WORK/filled")" -gt 2500 ] || fx_fail "the bar's first third is not filled"
    [ "$("$FX_LOOK" lit "$FX_WORK/shot.ppm" 600 372 190 24)" -eq 0 ] ||
        fx_fail "the bar's last third is filled while the second part starts"
    # Then the parts' pictures, the first filling the screen's middle.
    picture() { [ "$("$FX_LOOK" lit "$1" 32 84 960 600)" -gt 400000 ]; }
    fx_until_screen 10 picture || fx_fail "no picture after the parts started"
    xdotool key Escape
    fx_wait_end 5
    [ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
    ;;
*)
    fx_fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
