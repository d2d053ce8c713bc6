#!/usr/bin/env bash
# Gaps in the sound under load: the framework's program, ffplay, the Windows program under Wine
# (where a 64-bit Windows build is at hand: build-win-x86_64, which the test command makes) and the
# program's page in Chromium (where emscripten and Chromium are installed, as the test command
# does), each playing the same 40 s Ogg (tests/sound/long.ogg, a steady quiet signal) into a PulseAudio null
# sink while every core is kept busy, the sink's monitor recorded; a gap is 5 ms or more of
# silence in the recording. S seconds a run (15 unless given), three rounds alternating; prints
# the gaps a minute of each.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/usage.sh
fx_usage "usage: bash scripts/measure/sound-gaps.sh [SECONDS]" "" "$@"
. scripts/runtime/measure.sh
fx_measure "${1:-}" 15 5 liveogg ffmpeg pulseaudio pulseaudio-utils
# A sound server of our own, its one sink a null sink whose monitor is recorded; Wine with a
# prefix of its own, made before the load starts.
fx_measure_sound liveogg
# The page, built and served from build-web; Chromium lets it play without a click.
page=
if command -v em++ >/dev/null && command -v chromium >/dev/null; then
    . scripts/build/probe-pages.sh
    fx_probe_pages liveogg
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/tests >/dev/null 2>&1 &
    pids+=($!)
    page=http://127.0.0.1:$port/liveogg.html
fi
# Every core busy, as a machine that is building something.
for _ in $(seq "$(nproc)"); do
    sh -c 'while :; do :; done' &
    pids+=($!)
done

# Gaps a minute in a recording: runs of 5 ms or more below the signal's level, between its first
# and its last sound.
gaps() {
    python3 - "$1" <<'PY'
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
rate, quiet, shortest = 48000, 30, 48000 * 5 // 1000
left = samples[0::2]
loud = [i for i, s in enumerate(left) if abs(s) > quiet]
if not loud:
    print("silent")
    sys.exit()
gaps, run = 0, 0
for s in left[loud[0]:loud[-1] + 1]:
    run = run + 1 if abs(s) <= quiet else 0
    gaps += run == shortest
minutes = (loud[-1] - loud[0]) / rate / 60
print("%.0f" % (gaps / minutes))
PY
}
run() {
    parec -d fxnull.monitor --raw --format=s16le --rate=48000 --channels=2 >"$work/rec.raw" &
    local rec=$! player
    pids+=("$rec")
    if [ "$1" = ffplay ]; then
        SDL_AUDIODRIVER=pulseaudio ffplay -nodisp -loglevel quiet -t "$seconds" tests/sound/long.ogg &
    elif [ "$1" = page ]; then
        chromium --no-sandbox --no-first-run --user-data-dir="$work/chromium" \
            --autoplay-policy=no-user-gesture-required "$page" >/dev/null 2>&1 &
    elif [ "$1" = wine ]; then
        "$FX_WINE" "$windows" --window >/dev/null 2>&1 &
    else
        SDL_AUDIODRIVER=pulseaudio build/tests/liveogg --window >/dev/null 2>&1 &
    fi
    player=$!
    pids+=("$player")
    sleep "$((seconds + 1))"
    kill "$player" 2>/dev/null || true
    wait "$player" 2>/dev/null || true
    [ "$1" != wine ] || timeout 20 "$FX_WINESERVER" -k 2>/dev/null || true
    kill "$rec" 2>/dev/null || true
    wait "$rec" 2>/dev/null || true
    gaps "$work/rec.raw"
}
echo "Gaps of 5 ms or more a minute, $seconds s a run, every core busy:"
for round in 1 2 3; do
    ours=$(run ours)
    theirs=$(run ffplay)
    wine=$([ -n "$windows" ] && run wine || echo "n/a (no 64-bit Windows build)")
    browser=$([ -n "$page" ] && run page || echo "n/a (no emscripten or Chromium)")
    echo "  round $round: the framework's program $ours, ffplay $theirs, the Windows program" \
        "under Wine $wine, its page in Chromium $browser"
done
