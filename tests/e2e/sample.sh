#!/usr/bin/env bash
# The sample effect on a 1024 x 768 virtual screen, as a user sees and drives it.
# Usage: sample.sh CASE SAMPLE LOOK
. "$(dirname "$0")/lib.sh"
case_name=$1 program=$2
FX_LOOK=$3

# 320 x 240 scaled 3 times is 960 x 720, centred on 1024 x 768.
X0=32 Y0=24 SCALE=3
# The readout's corner: eight 6 x 8 cells ("59.9 fps") at the frame's top left, scaled.
readout_lit() {
    "$FX_LOOK" lit "$1" $X0 $Y0 $((8 * 6 * SCALE)) $((8 * SCALE))
}
# The diagonal alone lights its first eight rows there.
DIAGONAL_IN_CORNER=$((8 * SCALE * SCALE))

diagonal() {
    "$FX_LOOK" diagonal "$1" $X0 $Y0 $SCALE
}

readout() {
    local lit
    lit=$(readout_lit "$1")
    echo "lit in the readout's corner: $lit"
    [ "$lit" -gt $((DIAGONAL_IN_CORNER + 100)) ]
}

case $case_name in
diagonal)
    fx_xstart 1024x768
    fx_launch "$program"
    fx_until_screen 10 diagonal || fx_fail "the screen is not the sample's diagonal"
    ;;
readout)
    fx_xstart 1024x768
    fx_launch "$program"
    xdotool key space
    fx_until_screen 5 readout || fx_fail "Space did not show the readout"
    xdotool key space
    fx_until_screen 5 diagonal || fx_fail "a second Space did not remove the readout"
    ;;
escape)
    fx_xstart 1024x768
    fx_launch "$program"
    xdotool key Escape
    fx_wait_end 2
    [ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
    ;;
idle)
    fx_xstart 1024x768
    fx_launch "$program"
    own_window=$(xdotool getwindowfocus)
    xdotool key space
    fx_until_screen 5 readout || fx_fail "Space did not show the readout"
    # Another program takes the focus: the effect stops drawing and sleeps.
    xlogo -geometry 20x20+1000+745 &
    logo=$!
    timeout 10 xdotool search --sync --onlyvisible --class xlogo windowfocus --sync ||
        fx_fail "could not give the focus to another window"
    sleep 0.5
    before=$(fx_cpu_ticks "$FX_PID")
    sleep 2
    after=$(fx_cpu_ticks "$FX_PID")
    echo "CPU time over 2 s without the focus: $((after - before)) ticks"
    [ $((after - before)) -le 2 ] || fx_fail "it kept using the CPU without the focus"
    # Back to the effect: it draws again, so Space takes the readout away.
    kill "$logo"
    wait "$logo" 2>/dev/null || true
    timeout 10 xdotool windowfocus --sync "$own_window" ||
        fx_fail "could not give the focus back"
    sleep 0.5
    xdotool key space
    fx_until_screen 5 diagonal || fx_fail "no frames once the focus came back"
    ;;
window)
    # --window: 320 x 240 at 2x (the largest whole factor within 768 x 576), centred; Alt+Enter
    # makes it cover the screen at 3x and back, as often as asked; Esc ends it from the window.
    fx_xstart 1024x768
    fx_launch "$program" --window
    win=$(xdotool search --sync --name '^cname$' | head -1)
    in_window() { "$FX_LOOK" diagonal "$1" 192 144 2; }
    geometry() { xdotool getwindowgeometry "$win" | awk '/Geometry/ { print $2 }'; }
    for round in 1 2; do
        fx_until_screen 10 in_window || fx_fail "round $round: no diagonal in the window"
        [ "$(geometry)" = 640x480 ] || fx_fail "round $round: window of $(geometry), expected 640x480"
        xdotool key alt+Return
        fx_until_screen 10 diagonal || fx_fail "round $round: Alt+Enter did not go full screen"
        [ "$(geometry)" = 1024x768 ] || fx_fail "round $round: full screen of $(geometry)"
        xdotool key alt+Return
    done
    fx_until_screen 10 in_window || fx_fail "no diagonal in the window after switching back"
    xdotool key space
    readout_in_window() { [ "$("$FX_LOOK" lit "$1" 192 144 96 16)" -gt 100 ]; }
    fx_until_screen 5 readout_in_window || fx_fail "Space did not show the readout in the window"
    xdotool key Escape
    fx_wait_end 3
    [ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc in the window"
    ;;
toggles)
    # Alt+Enter many times in a row, faster than the display changes: memory stays flat, the
    # mode is the one the count implies, and the program still has the keyboard and ends when
    # asked.
    fx_xstart 1024x768
    # Large blocks straight from the system and back to it when freed, so that resident memory
    # counts what is in use rather than what the allocator keeps for later.
    MALLOC_MMAP_THRESHOLD_=131072 fx_launch "$program" --window
    window=$(xdotool search --pid "$FX_PID" | head -1)
    rss() { awk '/VmRSS/ { print $2 }' "/proc/$FX_PID/status"; }
    width() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }
    # Waits up to 5 s for the window's width to be (or, with !, not to be) the screen's.
    until_width() {
        local i
        for i in $(seq 50); do
            if [ "$1" = ! ]; then [ "$(width)" != "$2" ] && return 0; else [ "$(width)" = "$1" ] && return 0; fi
            sleep 0.1
        done
        return 1
    }
    # Each count is looked at once the program has caught up (a switch takes 0.1 s here: SDL waits
    # that long for a window manager there is none of), so that no switch is half made.
    xdotool key --delay 30 --repeat 20 alt+Return
    sleep 1
    until_width ! 1024x768 || fx_fail "not a window after 20 presses: $(width)"
    before=$(rss)
    xdotool key --delay 30 --repeat 200 alt+Return
    sleep 1
    until_width ! 1024x768 || fx_fail "not a window after 200 more presses: $(width)"
    after=$(rss)
    echo "resident memory after 20 presses: $before kB; after 200 more: $after kB"
    [ $((after - before)) -lt 4096 ] || fx_fail "memory grew by $((after - before)) kB over 200 presses"
    xdotool key --delay 30 --repeat 201 alt+Return
    until_width 1024x768 || fx_fail "not full screen after 201 more presses: $(width)"
    [ "$(xdotool getwindowfocus)" = "$window" ] || fx_fail "the window lost the keyboard's focus"
    kill -TERM "$FX_PID"
    fx_wait_end 3
    [ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after SIGTERM"
    ;;
clean)
    # A whole run as a user makes one; in the sanitizer build, any report fails it.
    fx_xstart 1024x768
    fx_launch "$program"
    xdotool key space
    fx_until_screen 5 readout || fx_fail "Space did not show the readout"
    xdotool key Escape
    fx_wait_end 5
    cat "$FX_WORK/stderr"
    [ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
    ! grep -q "Sanitizer" "$FX_WORK/stderr" || fx_fail "a sanitizer reported on the run"
    ;;
nodisplay)
    rc=0
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$program" 2>"$FX_WORK/stderr" || rc=$?
    cat "$FX_WORK/stderr"
    [ "$rc" -eq 1 ] || fx_fail "exit code $rc without a display, expected 1"
    grep -q "ERROR" "$FX_WORK/stderr" && grep -q "WIN_Init" "$FX_WORK/stderr" ||
        fx_fail "no WIN_Init / ERROR report on standard error"
    ;;
latedisplay)
    # The display named comes up half a second after the program starts (a server still
    # starting, busy): the program waits for it, shows its picture there and quits with Esc.
    for number in $(seq 190 250); do # a number no server or lock holds
        [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ] && break
    done
    DISPLAY=:$number "$program" >"$FX_WORK/stdout" 2>"$FX_WORK/stderr" &
    FX_PID=$!
    sleep 0.5
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
    FX_XVFB_PID=$!
    export DISPLAY=:$number
    fx_until_screen 10 diagonal || fx_fail "the sample not shown on the display that came late: $(cat "$FX_WORK/stderr")"
    xdotool key Escape
    fx_wait_end 5
    [ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC: $(cat "$FX_WORK/stderr")"
    ;;
*)
    fx_fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
