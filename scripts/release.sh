#!/usr/bin/env bash
# Makes the release of an effect or a demo: release/NAME/ and release/NAME.zip, with the Windows
# programs (64 and 32 bits), the page as a folder any static web host serves, the video with its
# sound at 1920 x 1080 and 60 frames a second, a picture and a text file.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/build/usage.sh
usage="usage: bash scripts/release.sh NAME [--seconds S] [--shot SECONDS]
  makes release/NAME/ and release/NAME.zip for the effect or demo NAME: the video lasts a demo's
  music (or S seconds; 10 for an effect unless given), the picture is at SECONDS (the middle)"
fx_usage "$usage" "--seconds --shot" "$@"
name="" seconds="" shot=""
while [ $# -gt 0 ]; do
    case $1 in
    --seconds | --shot)
        [[ "${2:-}" =~ ^[0-9]+(\.[0-9]+)?$ ]] ||
            { echo "$1 wants a number of seconds" >&2; echo "$usage" >&2; exit 2; }
        # The renderer's own bounds, checked here rather than after the builds: a video of more
        # than 0 s, a picture from 0 s, neither beyond a day.
        awk -v v="$2" -v least="$([ "$1" = --seconds ] && echo 0 || echo -1)" \
            'BEGIN { exit !(v > least && v <= 86400) }' ||
            { echo "$1 $2: $([ "$1" = --seconds ] && echo "more than 0" || echo "from 0") to 86400 s (a day)" >&2
              exit 2; }
        [ "$1" = --seconds ] && seconds=$2 || shot=$2
        shift
        ;;
    *)
        [ -z "$name" ] || { echo "one name at a time" >&2; echo "$usage" >&2; exit 2; }
        name=$1
        ;;
    esac
    shift
done
[ -n "$name" ] || { echo "$usage" >&2; exit 2; }
. scripts/build/names.sh
fx_known "$root" "$name"
. scripts/build/deps.sh

started=$(date +%s)
final=release/$name
stage=release/.$name.partial # the new folder and zip, made here and put in place together last
work=$stage/$name
step=""
# One release of a name at a time: a second would share the folder the first makes its files in.
mkdir -p release
exec 8>"release/.$name.lock"
flock -n 8 || { echo "release: another release of $name is running; wait for it to end" >&2; exit 1; }
# A step that fails leaves release/NAME/ and release/NAME.zip as they were: the new ones are made
# beside them and moved in at the end.
finish() {
    local rc=$?
    if [ $rc -ne 0 ]; then
        rm -rf "$stage"
        echo "release: the step \"$step\" failed (exit $rc); release/$name/ and release/$name.zip" \
            "are left as they were" >&2
    fi
}
trap finish EXIT
say() {
    step=$1
    echo "== $1 ($(($(date +%s) - started)) s so far)"
}
rm -rf "$stage"
mkdir -p "$work/web"

say "installing what the release needs"
fx_need "${FX_BUILD_PKGS[@]}" "${FX_RECORD_PKGS[@]}" ffmpeg g++-mingw-w64-i686 g++-mingw-w64-x86-64 \
    binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 emscripten zip

say "building the Linux renderer of $name"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target "${name}_render" >/dev/null

for arch in x86_64 i686; do
    exe=$name.exe
    [ $arch = i686 ] && exe=$name-32.exe
    say "building $exe for Windows ($arch; the first time, for a module, libopenmpt too: minutes)"
    cmake -S . -B "build-win-$arch" -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "build-win-$arch" -j"$(nproc)" --target "$name" >/dev/null
    "$arch-w64-mingw32-strip" -o "$work/$exe" "build-win-$arch/$name.exe"
done

say "building the page for the browser (the first time emscripten's libraries too, minutes)"
bash scripts/web.sh --build "$name" | sed 's/^/  /'
cp "out/web/$name.html" "out/web/$name.js" "out/web/$name.wasm" "$work/web/"
cp "out/web/$name.html" "$work/web/index.html"

say "recording $name.mp4 at 1920 x 1080, 60 frames a second, with its sound"
"build/${name}_render" --record "$work/$name.mp4" --size 1920x1080 --fps 60 \
    ${seconds:+--seconds "$seconds"}
length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/$name.mp4")
# As people write them: 40, 61.44, not 40.000000.
length=$(python3 -c "print('%g' % round(float('$length'), 2))")

[ -n "$shot" ] || shot=$(python3 -c "print(round($length / 2, 3))")
say "taking the picture at $shot s"
"build/${name}_render" --out "$work/$name.png" "$shot"

say "writing $name.txt"
size() { stat -c %s "$1"; }
kb() { echo "$(( ($(size "$1") + 1023) / 1024 )) KB"; }
web_kb=$(du -sk "$work/web" | cut -f1)
cat >"$work/$name.txt" <<TEXT
$name
$(printf '%*s' ${#name} '' | tr ' ' '=')

Made with fxframe, a framework for software-rendered effects.

What runs where:
  $name.exe     Windows 10 or 11, 64 bits: run it; no installation, nothing beside it
                ($(kb "$work/$name.exe")).
  $name-32.exe  the same for 32-bit Windows ($(kb "$work/$name-32.exe")).
  web/          the browser: put the folder on any static web host (or run
                "python3 -m http.server" in it) and open index.html; click to start
                ($web_kb KB).
  $name.mp4     the video: 1920 x 1080, 60 frames a second, with its sound,
                $length s ($(kb "$work/$name.mp4")).
  $name.png     a picture at $shot s ($(kb "$work/$name.png")).

Keys: Esc quits, Space shows or hides the frame rate, Alt+Enter switches between
full screen and a window ("$name.exe --window" starts in one). A demo ends by itself
at the end of its music.
TEXT

say "making release/$name.zip and moving both into place"
(cd "$stage" && zip -qr "$name.zip" "$name")
# The old folder and zip give way to the new ones in a few renames that an interrupt cannot cut.
trap '' INT TERM HUP
[ ! -e "$final" ] || mv "$final" "$stage/old"
mv "$work" "$final"
mv "$stage/$name.zip" "release/$name.zip"
rm -rf "$stage"
trap - INT TERM HUP
step=""
echo "release/$name/:"
(cd "$final" && find . -type f | sort | while read -r f; do
    printf '  %-22s %10s bytes\n' "${f#./}" "$(size "$f")"
done)
printf '  %-22s %10s bytes\n' "../$name.zip" "$(size "release/$name.zip")"
echo "made in $(($(date +%s) - started)) s"
