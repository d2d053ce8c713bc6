#!/usr/bin/env bash
# The MP4 or WebM a recording makes, as a browser shows it: the frame at 1 s in Chromium's
# <video>, on the graphics processor's path and on the software path, against the exact picture
# the renderer draws for 1 s (scaled 3x, as the recording is), beside FFmpeg's own decode of the
# same frame. Usage: video.sh PLASMA_RENDER [mp4|webm]
set -euo pipefail
render=$1 format=${2:-mp4}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
(cd "$here" && npm install --no-audit --no-fund --no-package-lock --silent)
"$render" --record "$work/p.$format" --seconds 3 >/dev/null 2>"$work/record.log"
"$render" --out "$work/exact1.png" 1
convert "$work/exact1.png" -filter point -resize 300% "$work/exact.png"
ffmpeg -v error -y -i "$work/p.$format" -vf "select=eq(n\,60)" -vsync 0 -frames:v 1 "$work/ffmpeg.png"
echo '<!doctype html><title>video</title>' >"$work/index.html"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done
psnr() { compare -metric PSNR "$work/exact.png" "$1" null: 2>&1 || true; }
reference=$(psnr "$work/ffmpeg.png")
echo "frame at 1 s against the exact picture: FFmpeg's decode $reference dB"
status=0
for path in gpu software; do
    # Taken again, up to three times, where a busy machine gave a frame not yet decoded.
    for attempt in 1 2 3; do
        node "$here/video.mjs" "http://127.0.0.1:$port/index.html" p.$format 1 "$work/$path.png" "$path"
        got=$(psnr "$work/$path.png")
        awk -v p="$got" 'BEGIN { exit !(p >= 35) }' && break
        echo "  Chromium, $path path, attempt $attempt: $got dB"
    done
    echo "  Chromium, $path path: $got dB"
    awk -v p="$got" 'BEGIN { exit !(p >= 35) }' || { echo "FAIL: $path path below 35 dB"; status=1; }
done
# On the graphics processor's path the browser's frame is FFmpeg's, within a decibel.
gpu=$(psnr "$work/gpu.png")
awk -v p="$gpu" -v r="$reference" 'BEGIN { exit !(p >= r - 1) }' ||
    { echo "FAIL: the gpu path's $gpu dB is more than 1 dB below FFmpeg's $reference dB"; status=1; }
exit $status
