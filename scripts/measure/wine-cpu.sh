#!/usr/bin/env bash
# CPU time per frame of the 64-bit Windows build under Wine, on each display path: exclusive
# mode (a Wine virtual desktop grants 320 x 240), a larger mode with the frame scaled into it
# (no virtual desktop: Xvfb's one mode is the only one listed), and the desktop path through a
# window (--window). Each is measured over five seconds of a run on a 1024 x 768 virtual X
# screen of its own.
# Usage: bash scripts/measure/wine-cpu.sh   (after bash scripts/test.sh has made build-win-x86_64)
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/usage.sh
fx_usage "usage: bash scripts/measure/wine-cpu.sh   (after bash scripts/test.sh has made build-win-x86_64)" "" "$@"
program=$PWD/build-win-x86_64/tests/hooks.exe
[ -f "$program" ] || { echo "no $program: run bash scripts/test.sh first"; exit 2; }
. tests/e2e/lib.sh
. scripts/runtime/wine.sh

# Waits for the effect's report of that second; prints the process' CPU ticks then, and frames.
at_second() {
    local line
    for _ in $(seq 600); do
        line=$(tr -d "\r" <"$FX_WORK/out" | grep "^second $1:" || true)
        [ -n "$line" ] && break
        sleep 0.02
    done
    echo "$(fx_cpu_ticks "$FX_PID") $(sed 's/.*: \([0-9]*\) frames/\1/' <<<"$line")"
}

measure() {
    local path=$1 desktop=$2
    shift 2
    fx_xstart 1024x768
    fx_wine_prefix_at "$FX_WORK/prefix-$path" "$desktop"
    FX_WINEPREFIX=$WINEPREFIX
    "$FX_WINE" "$program" "$@" >"$FX_WORK/out" 2>/dev/null &
    FX_PID=$!
    # From the effect's second 3 (start-up done) to its second 8.
    local t3 f3 t8 f8
    read -r t3 f3 < <(at_second 3)
    read -r t8 f8 < <(at_second 8)
    xdotool key Escape
    fx_wait_end 10
    awk -v p="$path" -v t=$((t8 - t3)) -v f=$((f8 - f3)) 'BEGIN {
        printf "%-10s %5.0f frames a second   %5.2f CPU seconds a second   %6.3f ms CPU a frame\n",
               p, f / 5, t / 100 / 5, f ? t * 10 / f : 0 }'
    timeout 20 "$FX_WINESERVER" -k 2>/dev/null || true
    fx_xstop
}

measure exclusive desktop
measure scaled none
measure window none --window
