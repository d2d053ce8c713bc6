#!/usr/bin/env bash
# The live host outlives an effect's worker threads: a crash (a null write, a stack overflowed by
# recursion) in a PAR_Rows band on a worker is said as such and the next good save runs on every
# core again; an endless band on a worker is said as stuck, the worker left to it and made anew,
# and Esc still ends the host at once. A double free, after which the C library is not safe,
# ends the host with a word and exit 3 rather than freezing it; the folder it left goes at the
# next host's start.
# Usage: liveworkers.sh FXLIVE PROBE LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1
FX_LOOK=$3
fx_live_copy "$2"
good=$FX_WORK/good.cpp
cp "$source" "$good"

said() { # TEXT [COUNT] [SECONDS]
    local i
    for i in $(seq $((${3:-30} * 10))); do
        [ "$(grep -cF "$1" "$FX_WORK/stderr" || true)" -ge "${2:-1}" ] && return 0
        sleep 0.1
    done
    cat "$FX_WORK/stderr" >&2
    fx_fail "the host never said \"$1\" (${2:-1} times)"
}
broken() { # the line a worker's band runs; then the good source again
    sed "s|// BREAK|$1|" "$good" >"$source"
}

fx_xstart 1024x768
export FX_THREADS=2
export TMPDIR=$FX_WORK/tmp # the host's folder here, to be looked at
mkdir "$TMPDIR"
fx_launch "$fxlive" "$source"
said "a worker drew a band"
workers=1
while IFS='|' read -r line text; do
    broken "$line"
    said "$text"
    kill -0 "$FX_PID" || fx_fail "the host died: $line"
    cp "$good" "$source"
    workers=$((workers + 1))
    said "a worker drew a band" "$workers"
    echo "ok: $text, and the next save draws on a worker again"
done <<'CASES'
*(volatile int *)nullptr = 1;|effect crashed in a PAR_Rows band (SIGSEGV), from VIS_Frame
Deep(0);|effect crashed in a PAR_Rows band (SIGSEGV), from VIS_Frame
for (;;) {}|effect stuck in VIS_Frame
CASES
grep -q "1 worker thread did not come back from a PAR_Rows band" "$FX_WORK/stderr" ||
    fx_fail "the worker left in its band was not said: $(cat "$FX_WORK/stderr")"
xdotool key Escape
fx_wait_end 5
[ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc, with a worker left in its band"
echo "ok: Esc ends the host at once with a worker left in its band"

# A double free: said, and the host ends with 3 within seconds.
cp "$good" "$source"
fx_launch "$fxlive" "$source"
said "a worker drew a band"
sed "s|// FRAME|{ char *volatile p = new char[16]; delete[] p; delete[] p; }|" "$good" >"$source"
fx_wait_end 30
[ "$FX_RC" -eq 3 ] || fx_fail "exit code $FX_RC after a double free, not 3: $(cat "$FX_WORK/stderr")"
grep -q "the effect aborted (SIGABRT" "$FX_WORK/stderr" ||
    fx_fail "the abort was not said: $(cat "$FX_WORK/stderr")"
echo "ok: a double free ends the host with a word and exit 3"

# What that host left in the temporary folder goes at the next host's start; a running host's
# folder stays.
left=$(ls -d "$TMPDIR"/fxlive-* 2>/dev/null)
[ -n "$left" ] || fx_fail "the host that ended at once left no folder: the case shows nothing"
sleep 100 &
alive=$!
mkdir "$TMPDIR/fxlive-$alive-kept"
cp "$good" "$source"
fx_launch "$fxlive" "$source"
said "a worker drew a band"
for folder in $left; do
    [ ! -e "$folder" ] || fx_fail "$folder, left by a host that ended, is still there"
done
[ -d "$TMPDIR/fxlive-$alive-kept" ] || fx_fail "the folder of a process still running was removed"
kill "$alive"
echo "ok: a folder left by a host that ended goes at the next start"
