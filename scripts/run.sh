#!/usr/bin/env bash
# Builds the framework and runs an effect (the sample, unless another is named) on this display.
# With no display at all, runs it on a virtual X server for a few seconds and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/usage.sh
fx_usage "usage: bash scripts/run.sh [EFFECT] [--window]   (the sample unless named)
       bash scripts/run.sh --live EFFECT   (rebuilt and swapped in on each save)
       bash scripts/run.sh --live EFFECT --editor [DOCUMENT]   (and the sync editor beside it)" \
    "--live --window --editor" "$@"
. scripts/build/deps.sh
. scripts/runtime/xvfb.sh
. tools/project.sh
# --live NAME: the effect (or demo) in a window, rebuilt and swapped in each time its source (a
# part's) is saved.
if [ "${1:-}" = --live ]; then
    effect=${2:-sample}
    fx_known . "$effect"
    editor=
    [ "${3:-}" = --editor ] && editor=${4:-effect/$effect/sync.rocket}
    fx_need "${FX_BUILD_PKGS[@]}" "${FX_LIVE_PKGS[@]}" libsdl2-dev
    cmake --preset native >/dev/null
    cmake --build build -j"$(nproc)" --target fxlive ${editor:+fxsync}
    [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] ||
        { echo "live editing needs a display to show its window" >&2; exit 1; }
    # By its name: the host finds the effect's source (a demo's parts) in what the build wrote.
    [ -n "$editor" ] || exec ./build/live/fxlive "$effect"
    # The host starts the editor beside it, with the tracks' base and tempo the effect sets.
    mkdir -p "$(dirname "$editor")"
    [[ "$editor" == /* ]] || editor=$PWD/$editor
    echo "The editor (right) serves the live host (left): type a value and Enter to set a key," \
        "Space plays, Ctrl+S saves $editor, Ctrl+E writes the track files, Ctrl+Q quits."
    exec ./build/live/fxlive --editor "$editor" "$effect"
fi

effect=${1:-sample}
shift || true # what follows the effect's name goes to it: --window
fx_known . "$effect"
fx_need "${FX_BUILD_PKGS[@]}" libsdl2-dev
cmake --preset native >/dev/null
cmake --build build -j"$(nproc)" --target "$effect"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "Esc quits, Space shows or hides the frame rate, Alt+Enter switches window and full screen."
    exec "./build/$effect" "$@"
fi

echo "No display here: running $effect on a virtual X server for a few seconds."
fx_need xvfb x11-apps imagemagick
fx_xstart
trap 'fx_xstop' EXIT
"./build/$effect" "$@" &
pid=$!
# An effect that could not start has said why (its box goes to standard error here): its exit
# code is the answer, not a screenshot of nothing.
for _ in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if ! kill -0 "$pid" 2>/dev/null; then
    rc=0
    wait "$pid" || rc=$?
    echo "$effect ended by itself within 3 s, with exit code $rc" >&2
    exit "$rc"
fi
mkdir -p out
shot="$PWD/out/$effect.png"
fx_shot "$shot"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "screenshot: $shot"
