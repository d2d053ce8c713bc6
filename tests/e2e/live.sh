#!/usr/bin/env bash
# Live editing end to end on a virtual X server: a copy of the plasma runs live; its clock is
# paused and stepped; a changed constant, a syntax error and its mending are saved while it runs.
# Usage: live.sh FXLIVE PLASMA_RENDER LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1 render=$2
FX_LOOK=$3
fx_live_copy "$FX_ROOT/effect/plasma.cpp"

# The window: 320 x 240 at 2x, centred on 1024 x 768.
window_png() {
    fx_shot "png:$FX_WORK/screen.png" && convert "$FX_WORK/screen.png" -crop 640x480+192+144 +repage "$1"
}
same_as() { # the window shows exactly that picture, scaled 2x
    window_png "$FX_WORK/now.png"
    [ "$(compare -metric AE "$1" "$FX_WORK/now.png" null: 2>&1 || true)" = 0 ]
}
differs_from() { ! same_as "$1"; }
wait_for() { # seconds, then a command
    local tenths=$(($1 * 10)) i
    shift
    for i in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

fx_xstart 1024x768
# In a UTF-8 locale, as a desktop's terminal is: the compiler's words still reach the overlay's
# font, which has ASCII alone.
LANG=C.UTF-8 fx_launch "$fxlive" "$source"
pid=$FX_PID

# Paused at 0, stepped to 1 s: the renderer's own picture of 1 s.
xdotool key p Home
sleep 0.5
window_png "$FX_WORK/a.png"
sleep 1
window_png "$FX_WORK/b.png"
[ "$(compare -metric AE "$FX_WORK/a.png" "$FX_WORK/b.png" null: 2>&1 || true)" = 0 ] ||
    fx_fail "paused, the picture still changed"
xdotool key Right
"$render" --out "$FX_WORK/one.png" 1
convert "$FX_WORK/one.png" -filter point -resize 200% "$FX_WORK/want.png"
wait_for 5 same_as "$FX_WORK/want.png" || fx_fail "after Right the picture is not the effect at 1 s"
echo "ok: paused, and Right shows the effect at exactly 1 s"

# A constant changed and saved: a new picture at the same paused time, in the same process.
sed -i 's/+ 64) \& 255/+ 0) \& 255/' "$source"
fx_until_swaps 1 20 || fx_fail "no swap after the save: $(cat "$FX_WORK/stderr")"
wait_for 5 differs_from "$FX_WORK/want.png" || fx_fail "the picture did not change"
kill -0 "$pid" || fx_fail "the process is gone"
grep "swapped in" "$FX_WORK/stderr"

# A syntax error: the old effect goes on drawing, the error is on the terminal.
echo "this is not C++" >>"$source"
wait_for 20 grep -q "error" "$FX_WORK/stderr" || fx_fail "no error on the terminal"
xdotool key p
window_png "$FX_WORK/c.png"
sleep 0.5
window_png "$FX_WORK/d.png"
[ "$(compare -metric AE "$FX_WORK/c.png" "$FX_WORK/d.png" null: 2>&1 || true)" != 0 ] ||
    fx_fail "the old effect stopped drawing after a failed build"
grep -A2 "build failed" "$FX_WORK/stderr"
! grep -q $'\xe2\x80\x98' "$FX_WORK/stderr" || fx_fail "the compiler's quotes are not ASCII: $(grep error "$FX_WORK/stderr")"

# Mended, the new effect comes in.
sed -i '$d' "$source"
fx_until_swaps 2 20 || fx_fail "no swap after mending the error"
kill -0 "$pid" || fx_fail "the process is gone"

# A start-up that fails is refused like a failed build; mended, it comes in.
sed -i 's/^    return 1;$/    return 0;/' "$source"
wait_for 20 grep -q "was refused" "$FX_WORK/stderr" || fx_fail "a failing VIS_Init was not refused"
sed -i 's/^    return 0;$/    return 1;/' "$source"
fx_until_swaps 3 20 || fx_fail "no swap after mending the start-up"

# New mode settings: the display starts again at the new size (160 x 240 at 2x).
win=$(xdotool search --name '^fxlive: ' | head -1)
geometry() { xdotool getwindowgeometry "$win" | awk '/Geometry/ { print $2 }'; }
narrow() { [ "$(geometry)" = 320x480 ]; }
sed -i 's/^int32_t VIS_Width = 320;$/int32_t VIS_Width = 160;/' "$source"
fx_until_swaps 4 20 || fx_fail "no swap after changing the width"
wait_for 5 narrow || fx_fail "the window is $(geometry) for a 160 x 240 frame, expected 320x480"
kill -0 "$pid" || fx_fail "the process is gone"
xdotool key Escape
fx_wait_end 3
[ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
echo "save to new picture: $(grep -o 'swapped in [0-9.]* s' "$FX_WORK/stderr" | tr '\n' ';')"
echo "ok"
