#!/usr/bin/env bash
# The clock is the heard position: a probe's frames against its clicks as heard from a PulseAudio
# null sink, on one clock (scripts/runtime/avsync.sh), natively and, where a Windows build is given,
# under Wine, whose winmm counts ahead of what is heard by a lead set anew at each start, which a
# Windows program cannot see (85 ms taken off). Natively one run within 20 ms; under Wine the
# median of three within 110 ms: the lead has run from 68 to 102 ms on one machine, from 46 to
# 154 ms on another, and from 8 to 185 ms on a third (in clusters near 20, 90 and 175 ms). Under
# Wine this holds the clock to what is heard within Wine's own spread; Linux holds it exactly.
# Usage: avsync.sh HEARD AVCLOCK [WINDOWS_BUILD]
. "$(dirname "$0")/lib.sh"
. "$FX_ROOT/scripts/runtime/avsync.sh"
. "$FX_ROOT/scripts/runtime/pulse.sh"
. "$FX_ROOT/scripts/runtime/wine.sh"
heard=$1 program=$2 windows=${3:-}
fx_xstart 1024x768
fx_pulse_server "$FX_WORK"
# late RUNS WITHIN PROGRAM [wine]: the median of RUNS runs within WITHIN ms.
late() {
    local runs=$1 within=$2 ms all=() i
    shift 2
    for i in $(seq "$runs"); do
        ms=$(fx_avsync_run "$heard" "$FX_WORK" "$@") || fx_fail "$1: $ms"
        echo "$1: the sound heard $ms ms after the picture"
        all+=("$ms")
    done
    python3 -c "import statistics, sys; sys.exit(abs(statistics.median([${all[*]/%/,}])) > $within)" ||
        fx_fail "$1: ${all[*]} ms, their median not within $within"
}
late 1 20 "$program"
if [ -n "$windows" ]; then
    fx_wine_prefix_at "$FX_WORK/prefix" || fx_fail "could not make a Wine prefix"
    FX_WINEPREFIX=$WINEPREFIX
    late 3 110 "$windows/tests/avclock.exe" wine
fi
kill "$FX_PULSE_PID"
echo ok
