#!/usr/bin/env bash
# How much later the sound is heard than the picture says, in milliseconds (0: the clock is the
# heard position), for the framework's program on Linux and the Windows program under Wine (where
# a 64-bit Windows build is at hand: build-win-x86_64, which the test command makes), ROUNDS
# rounds alternating (5 unless given), over a PulseAudio null sink on a virtual X server; see
# scripts/runtime/avsync.sh for how it is measured.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/usage.sh
fx_usage "usage: bash scripts/measure/av-sync.sh [ROUNDS]" "" "$@"
rounds=${1:-5}
[[ "$rounds" =~ ^[0-9]+$ ]] && [ "$rounds" -ge 1 ] || { echo "ROUNDS: a whole number, 1 or more" >&2; exit 2; }
. scripts/runtime/measure.sh
fx_measure 1 1 1 avclock pulseaudio pulseaudio-utils libpulse-dev
cmake --build build --target heard >/dev/null
. scripts/runtime/avsync.sh
fx_measure_sound avclock
echo "The sound heard after the picture, in ms:"
for round in $(seq "$rounds"); do
    ours=$(fx_avsync_run build/tests/heard "$work" build/tests/avclock || true)
    wine="n/a (no 64-bit Windows build)"
    [ -z "$windows" ] || wine=$(fx_avsync_run build/tests/heard "$work" "$windows" wine || true)
    echo "  round $round: the framework's program $ours, the Windows program under Wine $wine"
done
