#!/usr/bin/env bash
# Records one of the tree's effects or demos to a video at an exact frame rate, without a display
# (tools/fxrecord, as the package installs it), with what it needs installed first:
#   bash scripts/record.sh plasma plasma.mp4 --seconds 20 --fps 60 [--scale 3] [--fps-readout]
#   bash scripts/record.sh gallery gallery.mp4 --size 1920x1080   (a demo: its music's length)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/usage.sh"
fx_usage "usage: bash scripts/record.sh $("$root/tools/fxrecord" --help | head -1 | sed 's/^usage: fxrecord //')
$("$root/tools/fxrecord" --help | tail -n +2)" "--seconds --fps --scale --size --quality --fps-readout --no-audio" "$@"
# FILE is named from where this is run; the recording is made in the tree.
[ $# -lt 2 ] || set -- "$1" "$(realpath -m -- "$2")" "${@:3}"
cd "$root"
exec tools/fxrecord "$@"
