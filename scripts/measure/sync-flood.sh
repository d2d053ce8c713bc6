#!/usr/bin/env bash
# An editor's flood of keys against the frame rate: the live host runs the hooks probe on a
# virtual X server for S seconds (10 unless given) with no editor, then with one that sends keys
# without end (tests/tools/flood.py), three rounds alternating; prints the frames a second of each.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
. tools/usage.sh
fx_usage "usage: bash scripts/measure/sync-flood.sh [SECONDS]" "" "$@"
. scripts/runtime/measure.sh
fx_measure "${1:-}" 10 2 fxlive
cp tests/probes/hooks.cpp "$work/"
# Frames a second over the run, from the probe's count at each second of its clock.
run() {
    local port=0 flood=
    rm -f "$work/port" "$work/out"
    if [ "$1" = flood ]; then
        python3 tests/tools/flood.py "$work/port" &
        flood=$!
        pids+=("$flood")
        for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
        port=$(cat "$work/port")
    else
        port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    fi
    FX_SYNC_PORT=$port build/live/fxlive "$work/hooks.cpp" >"$work/out" 2>/dev/null &
    local host=$!
    pids+=("$host")
    sleep 3 # the build, the start, the connection
    local before after
    before=$(tail -1 "$work/out" | sed -n 's/.*: \([0-9]*\) frames/\1/p')
    sleep "$seconds"
    after=$(tail -1 "$work/out" | sed -n 's/.*: \([0-9]*\) frames/\1/p')
    kill "$host" 2>/dev/null || true
    wait "$host" 2>/dev/null || true
    [ -z "$flood" ] || kill "$flood" 2>/dev/null || true
    echo $(((${after:-0} - ${before:-0}) / seconds))
}
echo "Frames a second of the live host over $seconds s, with no editor and with a flood of keys:"
for round in 1 2 3; do
    quiet=$(run quiet)
    flooded=$(run flood)
    echo "  round $round: $quiet without an editor, $flooded under the flood"
done
