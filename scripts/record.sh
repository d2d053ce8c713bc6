#!/usr/bin/env bash
# Records an effect to a video at an exact frame rate, without a display:
#   bash scripts/record.sh plasma plasma.mp4 --seconds 20 --fps 60 [--scale 3] [--fps-readout]
# The ending picks the format: .mp4 (H.264), .mkv (lossless), .gif, or a %d pattern such as
# frames/plasma-%05d.png for numbered pictures.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/build/usage.sh"
fx_usage "usage: bash scripts/record.sh EFFECT FILE [--seconds S] [--fps N] [--scale N] [--fps-readout] [--no-audio]" \
    "--seconds --fps --scale --fps-readout --no-audio" "$@"
if [ $# -lt 2 ]; then
    echo "usage: bash scripts/record.sh EFFECT FILE [--seconds S] [--fps N] [--scale N] [--fps-readout]" >&2
    exit 2
fi
effect=$1
shift
# The effects there are: those of the add_effect lines, wherever they stand.
effects=$(cd "$here" && grep -rhoE --include=CMakeLists.txt '^\s*add_effect\(\s*[A-Za-z0-9_]+' . |
    sed -E 's/.*\(\s*//' | sort -u | tr '\n' ' ')
case " $effects " in
*" $effect "*) ;;
*) echo "no effect \"$effect\"; the effects: $effects" >&2; exit 2 ;;
esac
(
    cd "$here"
    . scripts/build/deps.sh
    fx_need "${FX_BUILD_PKGS[@]}" "${FX_RECORD_PKGS[@]}"
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$(nproc)" --target "${effect}_render" >/dev/null
) || exit 2
exec "$here/build/${effect}_render" --record "$@"
