#!/usr/bin/env bash
# The clock is the heard position: a probe's frames against its clicks as heard from a PulseAudio
# null sink, on one clock (scripts/build/avsync.sh), natively and, where a Windows build is given,
# under Wine, whose winmm counts 68 to 102 ms ahead of what is heard. Within 20 ms each: natively
# one run; under Wine, where the lead is set anew at each start, the median of three.
# Usage: avsync.sh HEARD AVCLOCK [WINDOWS_BUILD]
. "$(dirname "$0")/lib.sh"
. "$FX_ROOT/scripts/build/avsync.sh"
. "$FX_ROOT/scripts/build/pulse.sh"
. "$FX_ROOT/scripts/build/wine.sh"
heard=$1 program=$2 windows=${3:-}
fx_xstart 1024x768
fx_pulse_server "$FX_WORK"
# late RUNS PROGRAM [wine]: the median of RUNS runs within 20 ms.
late() {
    local runs=$1 ms all=() i
    shift
    for i in $(seq "$runs"); do
        ms=$(fx_avsync_run "$heard" "$FX_WORK" "$@") || fx_fail "$1: $ms"
        echo "$1: the sound heard $ms ms after the picture"
        all+=("$ms")
    done
    python3 -c "import statistics, sys; sys.exit(abs(statistics.median([${all[*]/%/,}])) > 20)" ||
        fx_fail "$1: ${all[*]} ms, their median not within 20"
}
late 1 "$program"
if [ -n "$windows" ]; then
    fx_wine_prefix_at "$FX_WORK/prefix" || fx_fail "could not make a Wine prefix"
    FX_WINEPREFIX=$WINEPREFIX
    late 3 "$windows/tests/avclock.exe" wine
fi
kill "$FX_PULSE_PID"
echo ok
