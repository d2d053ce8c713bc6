#!/usr/bin/env bash
# A demo recorded whole: with no --seconds, as long as its music, with its sound.
# Usage: record.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/demoend_render" --record "$work/demo.mkv" 2>"$work/stderr" || { cat "$work/stderr"; exit 1; }
probe() { ffprobe -v error -select_streams "$1" -show_entries stream=duration -of csv=p=0 "$work/demo.mkv"; }
length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/demo.mkv")
audio=$(ffprobe -v error -select_streams a -show_entries stream=codec_name -of csv=p=0 "$work/demo.mkv")
echo "recorded: $length s, sound: ${audio:-none}"
[ "$audio" = flac ] || { echo "FAIL: no sound track"; exit 1; }
python3 -c "import sys; sys.exit(0 if abs(float('$length') - 3.0) < 0.05 else 1)" ||
    { echo "FAIL: $length s, not the music's 3 s"; exit 1; }
