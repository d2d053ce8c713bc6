#!/usr/bin/env bash
# What a program costs: the Windows programs, stripped, 32 and 64 bits, and the pages (.html, .js
# and .wasm, on every core with the workers' script, and on one thread), for an effect that draws
# alone (sample), one with a PCX texture (zoomer) and one with a tracker module (beat). Builds
# what it measures in build-win-i686, build-win-x86_64 and build-web, as the test command and
# web.sh do.   Usage: bash scripts/measure/sizes.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/usage.sh
fx_usage "usage: bash scripts/measure/sizes.sh   (the programs' and pages' sizes)" "" "$@"
. scripts/build/deps.sh
fx_need "${FX_BUILD_PKGS[@]}" g++-mingw-w64-i686 g++-mingw-w64-x86-64 emscripten
effects=(sample zoomer beat)
. tools/project.sh
fx_project
for platform in i686 x86_64 web; do
    echo "building the $platform programs..." >&2
    fx_build "$platform" "${effects[@]}"
done
kb() { echo "$(((${1} + 512) / 1024)) KB"; }
printf '| effect | NAME-32.exe | NAME.exe (64-bit) | page on every core | on one thread |\n|---|---|---|---|---|\n'
for name in "${effects[@]}"; do
    row="| \`$name\` |"
    for arch in i686 x86_64; do
        stripped=$(mktemp)
        "$arch-w64-mingw32-strip" -o "$stripped" "build-win-$arch/$name.exe"
        row="$row $(kb "$(stat -c %s "$stripped")") |"
        rm -f "$stripped"
    done
    cores=$(cat "build-web/$name".{html,js,wasm,worker.js} | wc -c)
    one=$(cat "build-web/$name.html" "build-web/$name"-1.{js,wasm} | wc -c)
    echo "$row $(kb "$cores") | $(kb "$one") |"
done
