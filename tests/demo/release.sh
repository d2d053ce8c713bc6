#!/usr/bin/env bash
# The release of the gallery demo, made by its one command: every file there, the Windows
# programs importing only what every Windows has, the video as long as the music with its sound,
# and the page served from release/gallery/web by a plain static server, playing in Chromium.
# Usage: release.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
work=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# While another release of the name runs (its lock held here), a second is refused at once.
mkdir -p release
(
    flock 7
    bash scripts/release.sh gallery >"$work/second" 2>&1 && exit 3
    grep -q "another release of gallery is running" "$work/second" || exit 4
) 7>release/.gallery.lock || fail "a second release at once was not refused: $(cat "$work/second")"
bash scripts/release.sh gallery --shot 20 >"$work/said" 2>&1 || { cat "$work/said"; fail "the release failed"; }
cat "$work/said"
dir=release/gallery
for f in gallery.exe gallery-32.exe gallery.mp4 gallery.png gallery.txt web/index.html \
    web/gallery.html web/gallery.js web/gallery.wasm web/gallery.worker.js web/gallery-1.js \
    web/gallery-1.wasm; do
    [ -s "$dir/$f" ] || fail "no $f in $dir"
    grep -q "^  $f " "$work/said" || fail "$f was not listed with its size"
done
[ -z "$(ls -A release/.gallery.partial 2>/dev/null)" ] || fail "a partial folder was left"
python3 -c "import sys, zipfile; sys.exit('gallery/gallery.mp4' not in zipfile.ZipFile('release/gallery.zip').namelist())" ||
    fail "the zip lacks the video"
# Imports: the system's own DLLs, present on every Windows, and nothing else.
for exe in gallery.exe gallery-32.exe; do
    dlls=$(x86_64-w64-mingw32-objdump -p "$dir/$exe" | sed -n 's/.*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u)
    echo "$exe imports: $(echo $dlls)"
    for dll in $dlls; do
        case $dll in
        KERNEL32.DLL | USER32.DLL | GDI32.DLL | WINMM.DLL | DDRAW.DLL | MSVCRT.DLL) ;;
        *) fail "$exe imports $dll, which a bare Windows may lack" ;;
        esac
    done
    x86_64-w64-mingw32-objdump -h "$dir/$exe" | grep -q "debug_info" && fail "$exe is not stripped"
done
# The video: 1920 x 1080 at 60 fps, with sound, as long as the tune (61.44 s).
v=$(ffprobe -v error -select_streams v -show_entries stream=width,height,r_frame_rate -of csv=p=0 "$dir/gallery.mp4")
[ "$v" = "1920,1080,60/1" ] || fail "the video is $v"
ffprobe -v error -select_streams a -show_entries stream=codec_name -of csv=p=0 "$dir/gallery.mp4" |
    grep -q aac || fail "the video has no sound"
length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$dir/gallery.mp4")
python3 -c "import sys; sys.exit(abs($length - 61.44) > 0.05)" || fail "the video lasts $length s, not 61.44"
grep -qE "^ +6[01](\.[0-9][0-9]?)? s \(" "$dir/gallery.txt" ||
    fail "the text file does not give the length as people write it: $(grep -m1 ' s (' "$dir/gallery.txt")"
# The picture is the renderer's at the time asked.
"build/gallery_render" --out "$work/at20.png" 20
[ "$(compare -metric AE "$work/at20.png" "$dir/gallery.png" null: 2>&1)" = 0 ] ||
    fail "the picture is not the demo's at 20 s"
# The page, from the release folder alone, served by Python's plain static server: on one thread.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir/web" >/dev/null 2>&1 &
server=$!
for i in $(seq 50); do
    curl -s -o /dev/null "http://127.0.0.1:$port/" && break
    sleep 0.1
done
(cd tests/web && npm install --no-audit --no-fund --no-package-lock --silent)
node tests/web/check.mjs "http://127.0.0.1:$port/" "$work" gallery
echo "ok: release"
