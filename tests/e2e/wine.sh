#!/usr/bin/env bash
# The 64-bit Windows programs under Wine, on a virtual X server, each in a fresh Wine prefix.
# Usage: wine.sh CASE WINDOWS_BUILD_DIR LOOK
. "$(dirname "$0")/lib.sh"
case_name=$1 windows_build=$2
FX_LOOK=$3
. "$FX_ROOT/scripts/runtime/wine.sh"

# A fresh prefix, with a Wine virtual desktop where asked.
fx_wine_prefix() {
    FX_WINEPREFIX=$FX_WORK/prefix
    fx_wine_prefix_at "$FX_WINEPREFIX" "${1:-}" ||
        fx_fail "could not make a Wine prefix, or its wineserver did not stop"
}

# The sample's frame is shown unscaled in the display mode's area, the desktop's top left.
diagonal() {
    "$FX_LOOK" diagonal "$1" 0 0 1
}

# Wine's stretching blit rounds its own way: an edge may be a pixel off.
diagonal3x() {
    "$FX_LOOK" diagonal "$1" 32 24 3 1
}

readout3x() {
    local lit
    lit=$("$FX_LOOK" lit "$1" 32 24 144 24)
    echo "lit in the readout's corner: $lit"
    [ "$lit" -gt 300 ]
}

readout() {
    local lit
    lit=$("$FX_LOOK" lit "$1" 0 0 80 16)
    echo "lit in the readout's corner: $lit"
    [ "$lit" -gt 60 ]
}

# The window with exactly that name (xdotool's search ignores case: "Error" finds "ERROR").
window_named() {
    local w
    for w in $(xdotool search --name "^$1\$" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w" && return 0
    done
    return 1
}

# Clicks the OK button of the message box with that caption, once it shows.
close_box() {
    local box="" i
    for i in $(seq 50); do
        box=$(window_named "$1") && break
        sleep 0.2
    done
    [ -n "$box" ] || fx_fail "no box captioned \"$1\""
    sleep 0.5 # mapped a moment after it is named
    local w h
    eval "$(xdotool getwindowgeometry --shell "$box")"
    w=$WIDTH h=$HEIGHT
    xdotool windowraise "$box"
    sleep 0.3
    xdotool mousemove --window "$box" $((w / 2)) $((h - 18)) click 1
    for i in $(seq 25); do
        window_named "$1" >/dev/null || return 0
        sleep 0.2
    done
    fx_fail "the box captioned \"$1\" did not close"
}

# Runs a program whose start must fail: the boxes, given as caption and the start of their text,
# are closed one after the other, and the exit code must be 1.
refused() {
    local program=$1
    shift
    WINEDEBUG=trace+win "$FX_WINE" "$program" 2>"$FX_WORK/trace" &
    FX_PID=$!
    local boxes=("$@") i
    for ((i = 0; i < ${#boxes[@]}; i += 2)); do
        close_box "${boxes[i]}"
    done
    fx_wait_end 10
    for ((i = 1; i < ${#boxes[@]}; i += 2)); do
        grep -aF "set_window_text L\"${boxes[i]}" "$FX_WORK/trace" >/dev/null ||
            fx_fail "no box said \"${boxes[i]}\""
    done
    fx_wine_exit 1 "after a refused start"
}

case $case_name in
diagonal)
    fx_xstart 1024x768
    fx_wine_prefix desktop
    fx_launch "$FX_WINE" "$windows_build/sample.exe"
    fx_until_screen 10 diagonal || fx_fail "the screen is not the sample's diagonal"
    ;;
readout)
    fx_xstart 1024x768
    fx_wine_prefix desktop
    fx_launch "$FX_WINE" "$windows_build/sample.exe"
    fx_until_screen 10 diagonal || fx_fail "the screen is not the sample's diagonal"
    xdotool key space
    fx_until_screen 5 readout || fx_fail "Space did not show the readout"
    xdotool key space
    fx_until_screen 5 diagonal || fx_fail "a second Space left the readout"
    ;;
escape)
    fx_xstart 1024x768
    fx_wine_prefix desktop
    fx_launch "$FX_WINE" "$windows_build/sample.exe"
    fx_until_screen 10 diagonal || fx_fail "the screen is not the sample's diagonal"
    xdotool key Escape
    fx_wait_end 5
    fx_wine_ended "after Esc"
    ;;
nomode)
    # No virtual desktop here: Xvfb's one mode is 32 bits, so a 16-bit effect gets no mode of its
    # own. It is shown all the same, converted: white over the frame's place, 3x and centred.
    fx_xstart 1024x768
    fx_wine_prefix
    fx_launch "$FX_WINE" "$windows_build/tests/nomode.exe"
    white() { [ "$("$FX_LOOK" lit "$1" 40 30 944 704)" -gt 600000 ]; }
    fx_until_screen 15 white || fx_fail "the 16-bit frame is not shown"
    xdotool key Escape
    fx_wait_end 5
    fx_wine_ended "after Esc"
    ;;
scaled)
    # No virtual desktop: Wine on Xvfb grants no 320 x 240 mode, so the frame is shown 3x and
    # centred on the 1024 x 768 screen, by a larger mode or through the window.
    fx_xstart 1024x768
    fx_wine_prefix
    fx_launch "$FX_WINE" "$windows_build/sample.exe"
    fx_until_screen 15 diagonal3x || fx_fail "the screen is not the diagonal 3x, centred"
    xdotool key space
    fx_until_screen 5 readout3x || fx_fail "Space did not show the readout"
    xdotool key Escape
    fx_wait_end 5
    fx_wine_ended "after Esc"
    ;;
window)
    fx_xstart 1024x768
    fx_wine_prefix
    fx_launch "$FX_WINE" "$windows_build/sample.exe" --window
    win=""
    for i in $(seq 50); do
        win=$(window_named cname) && break
        sleep 0.2
    done
    [ -n "$win" ] || fx_fail "no window named cname"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    echo "window: ${WIDTH}x${HEIGHT} at $X,$Y"
    [ "$WIDTH" -lt 1024 ] && [ "$HEIGHT" -lt 768 ] || fx_fail "the window is not smaller than the screen"
    lit_in_window() { [ "$("$FX_LOOK" lit "$1" "$X" "$Y" "$WIDTH" "$HEIGHT")" -gt 200 ]; }
    fx_until_screen 15 lit_in_window || fx_fail "no picture in the window"
    xdotool key Escape
    fx_wait_end 5
    fx_wine_ended "after Esc"
    ;;
settings)
    # A width of 0: refused before anything is made, with one box that names the settings.
    fx_xstart 1024x768
    fx_wine_prefix
    refused "$windows_build/tests/badwidth.exe" \
        ERROR "The effect's mode cannot be shown: VIS_Width 0, VIS_Height 240"
    ;;
input)
    # No virtual desktop: 320 x 200 is shown 3x, 960 x 600 at (32, 84). A key, a move and a
    # click reach the effect in frame pixels; then the files built into a program read back.
    fx_xstart 1024x768
    fx_wine_prefix
    fx_launch "$FX_WINE" "$windows_build/tests/input.exe"
    said() {
        local i
        for i in $(seq 50); do
            tr -d '\r' <"$FX_WORK/stdout" | grep -qxF "$1" && return 0 # text mode ends lines CR LF
            sleep 0.1
        done
        tail -n 20 "$FX_WORK/stdout" >&2
        fx_fail "the effect never read: $1"
    }
    said ready
    xdotool mousemove $((32 + 3 * 100 + 1)) $((84 + 3 * 50 + 1))
    said "mouse 1 100 50 buttons 0"
    xdotool keydown k
    said "pressed 75 down 1"
    said "char 107"
    xdotool keyup k
    said "released 75"
    xdotool click 1
    said "mouse 1 100 50 buttons 1"
    xdotool key Escape
    fx_wait_end 5
    fx_wine_ended "after Esc"
    (cd / && "$FX_WINE" "$windows_build/tests/datacheck.exe" >"$FX_WORK/said" 2>/dev/null) &
    FX_PID=$!
    for i in $(seq 100); do
        grep -q '^end' "$FX_WORK/said" 2>/dev/null && break
        sleep 0.1
    done
    bash "$(dirname "$0")/data-expected.sh" >"$FX_WORK/expected"
    tr -d '\r' <"$FX_WORK/said" | diff "$FX_WORK/expected" - || fx_fail "the data read back differs"
    ;;
music)
    # A module played to its end, with a sound device or without (Wine with no sound driver: said
    # once, the timer then), and no error.
    fx_xstart 1024x768
    fx_wine_prefix
    fx_launch "$FX_WINE" "$windows_build/tests/modend.exe"
    for i in $(seq 100); do
        grep -q "past the end" "$FX_WORK/stdout" && break
        sleep 0.1
    done
    tr -d '\r' <"$FX_WORK/stdout"
    grep -q "last row" "$FX_WORK/stdout" || fx_fail "the player never reached the last row"
    grep -q "past the end" "$FX_WORK/stdout" || fx_fail "the music did not reach its end"
    xdotool key Escape
    fx_wait_end 5
    grep -q "stopped" "$FX_WORK/stdout" || fx_fail "the shutdown did not stop the music (exit $FX_RC)"
    fx_wine_ended "after Esc"
    ;;
demo)
    # A demo of two parts on three seconds of music ends by itself at the music's end, exit 0.
    fx_xstart 1024x768
    fx_wine_prefix
    # Not waited for on the screen: on a busy machine its three seconds may be over first.
    start=$(date +%s%N)
    "$FX_WINE" "$windows_build/demoend.exe" >"$FX_WORK/stdout" 2>"$FX_WORK/stderr" &
    FX_PID=$!
    fx_wait_end 60
    took=$((($(date +%s%N) - start) / 1000000))
    echo "ended after $took ms"
    [ "$took" -ge 2900 ] || fx_fail "it ended after $took ms, before its music (3 s): $(cat "$FX_WORK/stderr")"
    fx_wine_ended "at the music's end"
    ;;
sync)
    # The sync editor opens a public editor's document, and a scripted demo gets its keys.
    fx_xstart 1024x768
    fx_wine_prefix
    cp "$(dirname "$0")/../editor/public.rocket" "$FX_WORK/doc.rocket"
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    tools=$(cd "$(dirname "$0")/../tools" && pwd) build=$(cd "$windows_build" && pwd)
    cd "$FX_WORK"
    FX_SYNC_PORT=$port fx_launch "$FX_WINE" "$build/fxsync.exe" doc.rocket
    python3 "$tools/demo.py" "$port" 3 "camera:rot.y" >"$FX_WORK/heard" ||
        fx_fail "the scripted demo was not served: $(cat "$FX_WORK/stderr")"
    cat "$FX_WORK/heard"
    printf '%s\n' greeted "pause 1" "row 0" "key camera:rot.y 0 0 0" "key camera:rot.y 128 1.5 1" \
        "key camera:rot.y 256 -0.75 2" | diff - "$FX_WORK/heard" || fx_fail "the keys differ"
    ;;
*)
    fx_fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
