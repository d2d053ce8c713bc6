#!/usr/bin/env bash
# The live host and a compile that never ends: an effect that includes a pipe. The host says it is
# building, a newer save stops that compiler (its temporary files removed with it) and builds the
# newest source, no compiler outlives the host, and nothing of the host's is left in its TMPDIR after a normal end.
# Usage: livebuild.sh FXLIVE LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1
FX_LOOK=$2
fx_live_copy "$FX_ROOT/effect/plasma.cpp"
mkdir "$FX_WORK/tmp"
export TMPDIR=$FX_WORK/tmp

fx_xstart 1024x768
fx_launch "$fxlive" "$source"
mkfifo "$FX_WORK/fifo"
sed -i 's|^#include <math.h>|#include <math.h>\n#include "fifo"|' "$source"
for _ in $(seq 50); do pgrep -f "$FX_WORK/plasma.cpp" >/dev/null && break; sleep 0.1; done
sleep 1
pgrep -f "$FX_WORK/plasma.cpp" >/dev/null || fx_fail "the compiler is not running"
# The fix saved while the compiler waits on the pipe: the newest source is built and swapped in.
sed -i '/#include "fifo"/d' "$source"
fx_until_swaps 1 30 || true
grep -q "a newer save: the build running is stopped" "$FX_WORK/stderr" ||
    fx_fail "the stuck build was not stopped: $(cat "$FX_WORK/stderr")"
grep -q "swapped in" "$FX_WORK/stderr" || fx_fail "the newest source was not swapped in"
# What the stopped compiler had made in the host's folder went with it, not at the host's end.
left=$(find "$TMPDIR" -name 'cc*' -type f)
[ -z "$left" ] || fx_fail "a stopped build left its temporary files: $left"
# Another stuck build, left running when the host ends: the compiler goes with it.
sed -i 's|^#include <math.h>|#include <math.h>\n#include "fifo"|' "$source"
for _ in $(seq 50); do pgrep -f "$FX_WORK/plasma.cpp" >/dev/null && break; sleep 0.1; done
xdotool key Escape
fx_wait_end 5
[ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
sleep 0.5
pgrep -f "$FX_WORK/plasma.cpp" >/dev/null && fx_fail "a compiler outlived the host"
[ -z "$(ls -A "$TMPDIR")" ] || fx_fail "the host left $(ls -A "$TMPDIR")"
echo ok
