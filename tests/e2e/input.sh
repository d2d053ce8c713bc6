#!/usr/bin/env bash
# Keys and the mouse reach an effect through the real window, in frame pixels: full screen at 3x
# (at 4:3 too) and a window at 2x, on a 1024 x 768 virtual screen.
# Usage: input.sh CASE PROBE LOOK
. "$(dirname "$0")/lib.sh"
case_name=$1 program=$2
FX_LOOK=$3

# Waits until the probe has said the line (a fixed string), else fails naming it.
said() {
    local i
    for i in $(seq 50); do
        grep -qxF "$1" "$FX_WORK/stdout" && return 0
        sleep 0.1
    done
    echo "the probe said:" >&2
    tail -n 20 "$FX_WORK/stdout" >&2
    fx_fail "the effect never read: $1"
}

# A tap of the key: read once as pressed, and up by the same frame (within one frame, as mostly)
# or by a later one (where a frame fell between down and up, as on a busy machine).
said_tap() {
    local i
    for i in $(seq 50); do
        if grep -qxF "pressed $1 down 0" "$FX_WORK/stdout" ||
            { grep -qxF "pressed $1 down 1" "$FX_WORK/stdout" && grep -qxF "released $1" "$FX_WORK/stdout"; }; then
            [ "$(grep -c "^pressed $1 " "$FX_WORK/stdout")" -eq 1 ] || fx_fail "the tap was read more than once"
            return 0
        fi
        sleep 0.1
    done
    tail -n 20 "$FX_WORK/stdout" >&2
    fx_fail "the effect never read the tap of $1"
}

# The window's client area: its origin on the screen.
origin() {
    local id
    id=$(xdotool search --sync --onlyvisible --name cname | head -n 1)
    xdotool getwindowgeometry --shell "$id" | sed -n 's/^\([XY]\)=/\1=/p'
}

fx_xstart 1024x768
case $case_name in
fullscreen) # 320 x 200 at 3x: 960 x 600 at (32, 84)
    fx_launch "$program"
    said ready
    xdotool mousemove $((32 + 3 * 100 + 1)) $((84 + 3 * 50 + 1))
    said "mouse 1 100 50 buttons 0"
    xdotool mousemove 10 10 # on the black border
    said "mouse 0 -8 -25 buttons 0"
    xdotool mousemove $((32 + 3 * 319 + 2)) $((84 + 3 * 199 + 2))
    said "mouse 1 319 199 buttons 0"
    xdotool keydown k
    said "pressed 75 down 1"
    said "char 107"
    xdotool keyup k
    said "released 75"
    xdotool key --delay 0 Left # down and up at once: a tap, mostly within one frame
    said_tap 37
    xdotool click 1
    said "mouse 1 319 199 buttons 1"
    xdotool click 4 click 4
    said "wheel 1"
    ;;
aspect) # 320 x 200 at 4:3 is 320 x 240 at 1x: 960 x 720 at (32, 24), rows 3.6 pixels high
    FX_ASPECT=1 fx_launch "$program"
    said ready
    xdotool mousemove $((32 + 3 * 100 + 1)) $((24 + 180 + 1))
    said "mouse 1 100 50 buttons 0"
    xdotool mousemove 100 $((24 + 719))
    said "mouse 1 22 199 buttons 0"
    xdotool mousemove 100 $((24 + 720))
    said "mouse 0 22 200 buttons 0"
    ;;
window) # in a window: 320 x 200 at 2x, 640 x 400
    fx_launch "$program" --window
    said ready
    eval "$(origin)"
    xdotool mousemove $((X + 2 * 100)) $((Y + 2 * 50 + 1))
    said "mouse 1 100 50 buttons 0"
    xdotool mousemove $((X + 639)) $((Y + 399))
    said "mouse 1 319 199 buttons 0"
    xdotool keydown Right
    said "pressed 39 down 1"
    xdotool keyup Right
    said "released 39"
    xdotool mousemove $((X + 700)) $((Y + 100)) # off the window: no longer over the picture
    said "mouse 0 -1 -1 buttons 0"
    ;;
esac
xdotool key Escape
fx_wait_end 3
[ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
echo ok
