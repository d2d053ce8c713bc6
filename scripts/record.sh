#!/usr/bin/env bash
# Records an effect to a video at an exact frame rate, without a display:
#   bash scripts/record.sh plasma plasma.mp4 --seconds 20 --fps 60 [--scale 3] [--fps-readout]
#   bash scripts/record.sh gallery gallery.mp4 --size 1920x1080   (a demo: its music's length)
# The ending picks the format: .mp4 (H.264), .mkv (lossless), .gif, or a %d pattern such as
# frames/plasma-%05d.png for numbered pictures.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/build/usage.sh"
usage="usage: bash scripts/record.sh EFFECT-OR-DEMO FILE [--seconds S] [--fps N] [--scale N | --size WxH] [--quality 1..51] [--fps-readout] [--no-audio]"
fx_usage "$usage" "--seconds --fps --scale --size --quality --fps-readout --no-audio" "$@"
if [ $# -lt 2 ]; then
    echo "$usage" >&2
    exit 2
fi
effect=$1
shift
. "$here/scripts/build/names.sh"
fx_known "$here" "$effect"
(
    cd "$here"
    . scripts/build/deps.sh
    fx_need "${FX_BUILD_PKGS[@]}" "${FX_RECORD_PKGS[@]}"
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$(nproc)" --target "${effect}_render" >/dev/null
) || exit 2
exec "$here/build/${effect}_render" --record "$@"
