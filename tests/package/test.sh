#!/usr/bin/env bash
# The Debian package as a user has it: installed on this machine (the test runs as root), then in
# a folder of the user's own outside the tree, with no prefix path: a C effect and a demo of two
# parts build with find_package(fxframe); the renderer draws the effect's colour; fxlive shows it
# and a saved change reaches the picture; fxrelease makes the demo's release; one g++ line with
# pkg-config builds the sample. The package's files are the same at the end, and lintian finds
# no error in it. The package is removed at the end unless it was installed before.
# Usage: test.sh DEB LOOK
. "$(dirname "$0")/../e2e/lib.sh"
deb=$(readlink -f "$1")
FX_LOOK=$(readlink -f "$2")
[ "$(id -u)" = 0 ] || { echo "SKIPPED: installing the package needs root"; exit 0; }

apt=(apt-get -o DPkg::Lock::Timeout=600 -y -q)
before=$(dpkg-query -W -f='${Status}' fxframe 2>/dev/null || true)
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "$deb" >"$FX_WORK/apt.log" 2>&1 ||
    { cat "$FX_WORK/apt.log"; fx_fail "apt-get could not install $deb"; }
[[ "$before" == *"ok installed"* ]] || trap 'dpkg -r fxframe >/dev/null; fx_cleanup' EXIT
files() { # every file the package installed, with its sum, and what its folder holds besides
    dpkg -L fxframe | while read -r f; do [ ! -f "$f" ] || md5sum "$f"; done | sort
    find /usr/lib/fxframe | sort
}
files >"$FX_WORK/files.before"

user=$FX_WORK/mydemo
mkdir -p "$user"
cd "$user"
git init -q .
cat >grey.c <<'C'
#include "fxframe.h"
#include <string.h>
int32_t VIS_Width = 320, VIS_Height = 240, VIS_Depth = 32;
int32_t VIS_Init(uint8_t *frame) { (void)frame; return 1; }
void VIS_Frame(uint8_t *frame, float seconds) { (void)seconds; memset(frame, 0x60, 320 * 240 * 4); }
void VIS_Shutdown(void) {}
C
cp "$FX_ROOT/effect/plasma.cpp" "$FX_ROOT/effect/copper.cpp" .
cat >CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(mydemo C CXX)
set(CMAKE_CXX_STANDARD 17)
find_package(fxframe REQUIRED)
add_effect(grey grey.c TITLE "grey")
add_effect(plasma plasma.cpp)
add_effect(copper copper.cpp)
add_demo(twoparts PARTS plasma copper TITLE "two parts")
CMAKE
{ cmake -S . -B build && cmake --build build -j"$(nproc)"; } >"$FX_WORK/build.log" 2>&1 ||
    { tail -30 "$FX_WORK/build.log"; fx_fail "the user's folder did not build"; }
for program in grey grey_render twoparts twoparts_render; do
    [ -x "build/$program" ] || fx_fail "no build/$program"
done
echo "ok: a C effect and a demo build with find_package(fxframe) and no prefix path"

grey() { convert "$1" -format '%[fx:int(255*p{'"$2"'}.r+0.5)]' info:; }
build/grey_render --out "$FX_WORK/grey.png" 1
[ "$(grey "$FX_WORK/grey.png" 160,120)" = 96 ] || fx_fail "the renderer drew $(grey "$FX_WORK/grey.png" 160,120), not 96"
echo "ok: the renderer draws the effect's grey"

fx_xstart 1024x768
middle() { [ "$(grey "$2" 512,384)" = "$1" ]; }
fx_launch fxlive grey.c
fx_until_screen 20 middle 96 || fx_fail "fxlive does not show the grey: $(cat "$FX_WORK/stderr")"
sed -i 's/0x60/0xa0/' grey.c
fx_until_screen 30 middle 160 || fx_fail "the saved change did not reach the picture: $(cat "$FX_WORK/stderr")"
kill "$FX_PID"
wait "$FX_PID" 2>/dev/null || true
FX_PID=
echo "ok: fxlive shows the effect and a save reaches the picture"

# The demo by its name, each part a library of its own, as its build describes it.
fx_launch fxlive twoparts
fx_until_in "$FX_WORK/stderr" "save a part's source to swap it in" 30
kill "$FX_PID"
wait "$FX_PID" 2>/dev/null || true
FX_PID=
echo "ok: fxlive runs the folder's demo by its name"

fxrelease twoparts --seconds 2 >"$FX_WORK/release.log" 2>&1 ||
    { tail -30 "$FX_WORK/release.log"; fx_fail "fxrelease twoparts failed"; }
unzip -l release/twoparts.zip >"$FX_WORK/zip"
for file in twoparts.exe twoparts-32.exe web/index.html web/twoparts.wasm twoparts.mp4 twoparts.png twoparts.txt; do
    grep -q " twoparts/$file$" "$FX_WORK/zip" || fx_fail "release/twoparts.zip has no $file: $(cat "$FX_WORK/zip")"
done
x86_64-w64-mingw32-objdump -f release/twoparts/twoparts-32.exe | grep -q "file format pei-i386" ||
    fx_fail "twoparts-32.exe is not a 32-bit Windows program"
x86_64-w64-mingw32-objdump -f release/twoparts/twoparts.exe | grep -q "file format pei-x86-64" ||
    fx_fail "twoparts.exe is not a 64-bit Windows program"
echo "ok: fxrelease makes the demo's zip: both programs, the page, the video, the picture"

# The one g++ line the README gives.
g++ -O2 "$FX_ROOT/effect/sample.cpp" $(pkg-config --cflags --libs fxframe) -o "$FX_WORK/sample" ||
    fx_fail "the pkg-config line did not build the sample"
fx_launch "$FX_WORK/sample" --window
kill "$FX_PID"
FX_PID=
echo "ok: g++ with pkg-config builds the sample, and it runs"

files >"$FX_WORK/files.after"
diff "$FX_WORK/files.before" "$FX_WORK/files.after" || fx_fail "the package's files changed"
[ -z "$(dpkg --verify fxframe)" ] || fx_fail "dpkg --verify: $(dpkg --verify fxframe)"
echo "ok: nothing written into the package's files"

lintian --fail-on error "$deb" >"$FX_WORK/lintian.all" 2>&1 ||
    { cat "$FX_WORK/lintian.all"; fx_fail "lintian found errors"; }
grep -v "running with root privileges" "$FX_WORK/lintian.all" >"$FX_WORK/lintian" || true
echo "ok: lintian finds no error$( [ -s "$FX_WORK/lintian" ] && printf ', and says:\n%s' "$(cat "$FX_WORK/lintian")")"
