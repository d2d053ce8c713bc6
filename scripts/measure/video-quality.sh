#!/usr/bin/env bash
# The recorder's H.264 against its own lossless picture: the first S seconds (15 unless given) of
# an effect or demo (the gallery unless named) at 1920 x 1080 and 60 fps, recorded losslessly
# (FFV1) and at the default quality (or --quality Q); prints the size a minute and the PSNR over
# RGB, each file read back by FFmpeg with the colour matrix the recorder writes (BT.709).
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/usage.sh
usage="usage: bash scripts/measure/video-quality.sh [NAME] [--seconds S] [--quality Q]"
fx_usage "$usage" "--seconds --quality" "$@"
name=gallery seconds=15 quality=()
while [ $# -gt 0 ]; do
    case $1 in
    --seconds) seconds=$2; shift ;;
    --quality) quality=(--quality "$2"); shift ;;
    *) name=$1 ;;
    esac
    shift
done
. tools/project.sh
fx_known "$PWD" "$name"
. scripts/build/deps.sh
fx_need "${FX_BUILD_PKGS[@]}" "${FX_RECORD_PKGS[@]}" ffmpeg
cmake --preset native >/dev/null
cmake --build build -j"$(nproc)" --target "${name}_render" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
record() { "build/${name}_render" --record "$work/$1" --seconds "$seconds" --size 1920x1080 --no-audio "${@:2}"; }
record lossless.mkv
record video.mp4 "${quality[@]}"
psnr=$(ffmpeg -hide_banner -i "$work/video.mp4" -i "$work/lossless.mkv" -lavfi \
    "[0:v]scale=in_color_matrix=bt709:in_range=tv,format=gbrp[a];[1:v]format=gbrp[b];[a][b]psnr" \
    -f null - 2>&1 | grep -o "average:[0-9.inf]*" | cut -d: -f2)
bytes=$(stat -c %s "$work/video.mp4")
echo "$name, $seconds s at 1920x1080, 60 fps, ${quality[*]:-the default quality}:"
echo "  $(python3 -c "print(round($bytes * 60 / $seconds / 1e6, 1))") MB a minute (picture only), PSNR $psnr dB over RGB"
