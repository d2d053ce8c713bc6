#!/usr/bin/env bash
# The live host outlives its effect: a crash in VIS_Frame and an endless loop in it are each said
# over the picture and on the terminal (and nothing said to have swapped in for that build), the
# window keeps answering, and the next good save is swapped in as usual. A first build that fails
# opens the window all the same and waits for a good save. A slow VIS_Init is said as stuck, and
# --limit gives it more time. An exit() in VIS_Init is said, and the host's folder goes with it.
# Usage: livecrash.sh FXLIVE LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1
FX_LOOK=$2
root=$FX_ROOT
fx_live_copy "$root/effect/plasma.cpp"

said() { # TEXT SECONDS
    local i
    for i in $(seq $(($2 * 10))); do
        grep -qF "$1" "$FX_WORK/stderr" && return 0
        sleep 0.1
    done
    cat "$FX_WORK/stderr" >&2
    fx_fail "the host never said: $1"
}
break_frame() { # a line put first into VIS_Frame
    cp "$root/effect/plasma.cpp" "$source"
    sed -i "/^void VIS_Frame(/a\\    $1" "$source"
}

fx_xstart 1024x768
fx_launch "$fxlive" "$source"
break_frame 'if (seconds >= 0) *(volatile int *)nullptr = 1;'
said "effect crashed in VIS_Frame (SIGSEGV)" 30
kill -0 "$FX_PID" || fx_fail "the host died with its effect"
sleep 0.5 # the passes after the crash: nothing said to have swapped in
! sed -n '/effect crashed in VIS_Frame/,$p' "$FX_WORK/stderr" | grep -q "swapped in" ||
    fx_fail "a build whose first frame crashed was said to have swapped in: $(cat "$FX_WORK/stderr")"
[ -z "${FX_KEEP_SHOT:-}" ] || { sleep 0.5; fx_shot "png:$FX_KEEP_SHOT"; }
cp "$root/effect/plasma.cpp" "$source"
said "swapped in" 30
# alarm(0) first: the watch on a hook's time is not the effect's to turn off.
break_frame 'alarm(0); for (volatile int i = 0;; i++) {}'
sed -i '1i #include <unistd.h>' "$source"
said "effect stuck in VIS_Frame" 40
# The window still answers.
xdotool key Escape
fx_wait_end 5
[ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
echo "ok: a crash and an endless loop are survived"

# A first build that fails: the window opens all the same, the error over an empty picture, and
# the first good save starts the effect.
cp "$root/effect/plasma.cpp" "$source"
echo "this is not C++" >>"$source"
fx_launch "$fxlive" "$source"
said "the next good save starts it" 30
cp "$root/effect/plasma.cpp" "$source"
said "swapped in" 30
xdotool key Escape
fx_wait_end 5
[ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
echo "ok: a first build that fails waits for a good save"

# A VIS_Init of 2.5 s: past the 2 s a hook may take, said as stuck (not "returned 0"), the effect
# before it going on; with --limit 5 it starts.
slow_init() { sed "/^int32_t VIS_Init(/a\\    usleep(2500000);" "$root/effect/plasma.cpp" | sed '1i #include <unistd.h>'; }
cp "$root/effect/plasma.cpp" "$source"
fx_launch "$fxlive" "$source"
slow_init >"$source"
said "effect stuck in VIS_Init (over 2 s; --limit sets it)" 30
said "the new effect was refused; the one before goes on" 10
! grep -q "VIS_Init returned 0" "$FX_WORK/stderr" || fx_fail "a stuck VIS_Init was said to have returned 0"
kill -0 "$FX_PID" || fx_fail "the host died with a slow VIS_Init"
kill "$FX_PID"
wait "$FX_PID" 2>/dev/null || true
FX_PID=
fx_launch "$fxlive" --limit 5 "$source" # the picture is up: VIS_Init has come back
sleep 1
! grep -q "stuck" "$FX_WORK/stderr" || fx_fail "--limit 5 still called a 2.5 s VIS_Init stuck"
echo "ok: a slow VIS_Init is said as stuck, and --limit gives it the time"


# exit(3) in VIS_Init: the host ends with the effect's code, says so, and leaves no folder.
export TMPDIR=$FX_WORK/tmp
mkdir "$TMPDIR"
cp "$root/effect/plasma.cpp" "$source"
fx_launch "$fxlive" "$source"
sed "/^int32_t VIS_Init(/a\\    exit(3);" "$root/effect/plasma.cpp" | sed '1i #include <stdlib.h>' >"$source"
fx_wait_end 30
[ "$FX_RC" -eq 3 ] || fx_fail "exit code $FX_RC after the effect's exit(3)"
grep -q "the effect called exit(3) in VIS_Init: the host ends with it" "$FX_WORK/stderr" ||
    fx_fail "the effect's exit was not said: $(cat "$FX_WORK/stderr")"
[ -z "$(ls -A "$TMPDIR")" ] || fx_fail "the host left in its TMPDIR: $(ls -A "$TMPDIR")"
echo "ok: an effect's exit() is said, and the host's folder removed"
