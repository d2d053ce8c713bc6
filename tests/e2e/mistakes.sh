#!/usr/bin/env bash
# An effect's own mistakes, end to end on a virtual X server: settings that cannot be shown,
# hooks that throw, and a terminal that closes under the program.
# Usage: mistakes.sh CASE PROGRAM LOOK
. "$(dirname "$0")/lib.sh"
case_name=$1 program=$2
FX_LOOK=$3

# Runs the program to its end (at most 10 s); its exit code goes to FX_RC.
run_to_end() {
    FX_RC=0
    timeout 10 "$@" >"$FX_WORK/stdout" 2>"$FX_WORK/stderr" || FX_RC=$?
    cat "$FX_WORK/stderr"
}

said() {
    grep -qF -- "$1" "$FX_WORK/$2" || fx_fail "no \"$1\" on $2"
}

diagonal() {
    "$FX_LOOK" diagonal "$1" 32 24 3
}

case $case_name in
settings)
    # Refused before anything is allocated: a gigabyte of address space is plenty.
    fx_xstart 1024x768
    run_to_end bash -c 'ulimit -v 1000000 && exec "$0"' "$program"
    [ "$FX_RC" -eq 1 ] || fx_fail "exit code $FX_RC, expected 1"
    for word in VIS_Width VIS_Height VIS_Depth "1 to 4096" "8, 16, 24 or 32"; do
        said "$word" stderr
    done
    ;;
hangup)
    fx_xstart 1024x768
    fx_launch "$program"
    fx_until_screen 10 diagonal || fx_fail "the screen is not the diagonal"
    kill -HUP "$FX_PID"
    fx_wait_end 3
    [ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after SIGHUP, expected 0"
    said "VIS_Shutdown ran" stdout
    ;;
closed-outside | closed-outside-window)
    # Someone else destroys the window (a window manager's kill does the same).
    fx_xstart 1024x768
    if [ "$case_name" = closed-outside-window ]; then
        fx_launch "$program" --window # lit: shown
    else
        fx_launch "$program"
        fx_until_screen 10 diagonal || fx_fail "the screen is not the diagonal"
    fi
    window=$(xdotool search --pid "$FX_PID" | head -1)
    [ -n "$window" ] || fx_fail "no window of the program's found"
    xdotool windowclose "$window"
    fx_wait_end 3
    [ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC, expected 0: $(cat "$FX_WORK/stderr")"
    said "VIS_Shutdown ran" stdout
    ;;
throw-init | throw-frame | throw-shutdown)
    hook=${case_name#throw-}
    fx_xstart 1024x768
    if [ "$hook" = shutdown ]; then
        FX_THROW=$hook fx_launch "$program"
        fx_until_screen 10 diagonal || fx_fail "the screen is not the diagonal"
        xdotool key Escape
        fx_wait_end 3
        cat "$FX_WORK/stderr"
    else
        FX_THROW=$hook run_to_end "$program" # a frame hook throws half a second in
    fi
    [ "$FX_RC" -eq 1 ] || fx_fail "exit code $FX_RC, expected 1"
    hookName=$(case $hook in init) echo VIS_Init ;; frame) echo VIS_Frame ;; *) echo VIS_Shutdown ;; esac)
    said "ERROR: $hookName threw an exception: asked to throw from $hook" stderr
    [ "$hook" = init ] || said "VIS_Shutdown ran" stdout
    ;;
box-settings | box-init)
    # The box stays up until it is closed, as a user's would: a stand-in for the helper program
    # SDL shows its boxes with. A termination request must end the program and the box with it.
    mkdir "$FX_WORK/bin"
    printf '#!/bin/sh\necho $$ >"%s"\nexec sleep 30\n' "$FX_WORK/box.pid" >"$FX_WORK/bin/zenity"
    chmod +x "$FX_WORK/bin/zenity"
    fx_xstart 1024x768
    FX_THROW=init PATH="$FX_WORK/bin:$PATH" "$program" >"$FX_WORK/stdout" 2>"$FX_WORK/stderr" &
    FX_PID=$!
    for i in $(seq 100); do
        [ -s "$FX_WORK/box.pid" ] && break
        sleep 0.1
    done
    [ -s "$FX_WORK/box.pid" ] || fx_fail "no box within 10 s: $(cat "$FX_WORK/stderr")"
    sleep 0.3 # the helper has become the sleeping box
    kill -TERM "$FX_PID"
    fx_wait_end 3
    # Before the window system is up the request ends the program as it would without a box;
    # after, the program ends as its failure does.
    expected=$([ "$case_name" = box-settings ] && echo 143 || echo 1)
    [ "$FX_RC" -eq "$expected" ] || fx_fail "exit code $FX_RC, expected $expected"
    state=$(ps -o stat= -p "$(cat "$FX_WORK/box.pid")" || true)
    case $state in "" | Z*) ;; *) fx_fail "the box outlived the program (state $state)" ;; esac
    ;;
*)
    fx_fail "unknown case $case_name"
    ;;
esac
! grep -q "Sanitizer" "$FX_WORK/stderr" || fx_fail "a sanitizer reported on the run"
echo "ok: $case_name"
