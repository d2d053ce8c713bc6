#!/usr/bin/env bash
# Measures the frame path: conversion and whole frames as ratios to memset, memcpy, SDL2 and a
# minimal SDL2 program, timed in interleaved rounds of this one run; then instructions per pixel
# under callgrind.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/usage.sh
fx_usage "usage: bash scripts/measure/bench.sh   (the frame path's and the music's benchmarks)" "" "$@"
. scripts/build/deps.sh
fx_need "${FX_BUILD_PKGS[@]}" "${FX_LIVE_PKGS[@]}" libsdl2-dev libbenchmark-dev valgrind
cmake --preset native -B build-bench -DFX_BENCH=ON -DFX_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target fxbench fxcount fxsound fxdemobench fxsyncbench fxeditbench fxkitbench \
    fxquickbench >/dev/null

# Each benchmark nine times, in random interleaved order: every ratio is taken round by round.
build-bench/bench/fxbench --benchmark_min_time=0.05 --benchmark_repetitions=9 \
    --benchmark_enable_random_interleaving=true \
    --benchmark_color=false "$@"

# A demo over its parts: the gallery's crossfade against its two parts drawn alone.
echo
build-bench/bench/fxdemobench --benchmark_min_time=0.05 --benchmark_repetitions=9 \
    --benchmark_enable_random_interleaving=true --benchmark_color=false 2>&1 |
    sed -n '/against its parts drawn alone/,$p'

# The kit: textured triangles on one core against SDL2's software renderer, a 1080p plasma over
# two threads against one, and a PAR_Rows call that does nothing.
echo
build-bench/bench/fxkitbench --benchmark_min_time=0.05 --benchmark_repetitions=9 \
    --benchmark_enable_random_interleaving=true --benchmark_color=false 2>&1 |
    sed -n '/^The kit, round by round/,$p'

# The live host's quick stage: TinyCC's program writing a library against libtcc in memory.
echo
build-bench/bench/fxquickbench --benchmark_min_time=0.2 --benchmark_repetitions=9 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_color=false 2>&1 | grep -E '^BM_.*_median'

# Whole frames again on a virtual X server, with SDL's software and OpenGL renderers.
fx_need xvfb
. scripts/runtime/xvfb.sh
fx_xstart 1024x768
trap fx_xstop EXIT
# In a window, over the 1024 x 768 desktop, and there with vsync: the CPU of the whole process a
# frame (the GL driver's threads included).
for renderer in software opengl; do
    echo
    SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$renderer build-bench/bench/fxbench \
        --benchmark_filter='Frames' --benchmark_min_time=0.05 --benchmark_repetitions=9 \
        --benchmark_enable_random_interleaving=true --benchmark_color=false 2>&1 |
        sed -n '/whole frames/,$p'
done
fx_xstop

# The recorder: frames recorded a second, as a multiple of real time at 60 fps, for the plasma
# at 3x (960 x 720) to H.264 and at 1x to lossless FFV1; three rounds, alternating.
fx_need "${FX_RECORD_PKGS[@]}"
cmake -S . -B build-bench -DFX_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target plasma_render >/dev/null
echo
echo "Recording 10 s of the plasma at 60 fps, times real time (goal for .mp4 at 3x: at least 4):"
work=$(mktemp -d)
for round in 1 2 3; do
    for file in plasma.mp4 plasma.mkv; do
        build-bench/plasma_render --record "$work/$file" --seconds 10 --fps 60 2>&1 |
            awk -v f="$file" -v r="$round" '/frames a second/ {
                printf "  round %d  %-11s %5.0f frames a second  %5.2f x real time\n", r, f, $(NF-3), $(NF-3) / 60 }'
    done
done
rm -rf "$work"

# A benchmark program's nine interleaved rounds, its medians by name in t[] for the END block given.
medians() {
    "$1" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '/_median/ { gsub(/"/, "", $1); sub(/_median/, "", $1); t[$1] = $3 }'"$2"
}

# Music: starting a 4 MB module beside the 6 KB tune, and a second of music decoded, as a share
# of a core's second; nine interleaved rounds, medians.
echo
echo "Music (medians of 9 interleaved rounds):"
medians build-bench/bench/fxsound '
        END {
            printf "  SND_Play of a 4 MB module %.2f ms, of the 6 KB tune %.2f ms: %.1f x\n",
                t["StartBigModule"], t["StartTune"], t["StartBigModule"] / t["StartTune"]
            printf "  a second of the tune decoded in %.2f ms: %.2f %% of a core\n",
                t["DecodeTune"], t["DecodeTune"] / 10
            printf "  a second of Ogg Vorbis decoded in %.2f ms: %.2f %% of a core\n",
                t["DecodeVorbis"], t["DecodeVorbis"] / 10
        }'

# Sync tracks: a program's start with a track file of 300,000 keys in descending rows (sorted once
# when first read), beside the same in order; nine interleaved rounds, medians.
echo
echo "Sync tracks (medians of 9 interleaved rounds):"
medians build-bench/bench/fxsyncbench '
        END {
            printf "  a track file of 300,000 keys in descending rows read at start: %.1f ms (100,000: %.1f ms; 300,000 in order: %.1f ms)\n",
                t["StartDescending/300000"], t["StartDescending/100000"], t["StartInOrder/300000"]
        }'

# The sync editor: a frame of 100 tracks x 10,000 rows (a key on each) scrolled a page a frame,
# against a plain fill and copy of the same frame; the document's memory; that document opened
# from its XML, against a pass that counts the text's lines.
echo
echo "The sync editor (medians of 9 interleaved rounds):"
"build-bench/bench/fxeditbench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/^name,/ { for (i = 1; i <= NF; i++) column[$i] = i; next }
        /_median/ { gsub(/"/, "", $1); sub(/_median/, "", $1); t[$1] = $3 }
        /EditorFrame.*_median/ { doc = $column["document_MB"]; rss = $column["process_MB"] }
        /OpenDocument_median/ { text = $column["text_MB"]; open = $column["process_MB"] }
        END {
            printf "  the document in memory: %.1f MB; the whole process at most %.1f MB\n", doc, rss
            split("1280/720 1920/1080", sizes, " ")
            for (i = 1; i <= 2; i++)
                printf "  %s: a frame in %.2f ms, %.1f x a fill and copy of the frame (%.2f ms), %.0f %% of a 60 Hz frame\n",
                    sizes[i], t["EditorFrame/" sizes[i]], t["EditorFrame/" sizes[i]] / t["FillAndCopy/" sizes[i]],
                    t["FillAndCopy/" sizes[i]], t["EditorFrame/" sizes[i]] / 16.67 * 100
            printf "  that document as %.0f MB of XML opened in %.0f ms, %.0f x a pass counting its lines (%.1f ms); the process at most %.0f MB\n",
                text, t["OpenDocument"], t["OpenDocument"] / t["CountLines"], t["CountLines"], open
        }'

# Instructions do not drift with the machine's load as times do. valgrind runs no AVX-512, so
# the portable kernel is the one counted.
echo
echo "Instructions per pixel (callgrind, 320x240, 20 frames, the conversion alone):"
count() {
    local what=$1 function=$2 out
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="$function" \
        build-bench/bench/fxcount "$what" 320 240 20 >/dev/null 2>&1
    awk -v what="$what" '/^summary:/ { printf "  %-10s %5.2f\n", what, $2 / (320 * 240 * 20) }' "$out"
    rm -f "$out"
}
count portable '*FB_ConvertPortable*'
count sdl SDL_UpperBlit
