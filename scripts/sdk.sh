#!/usr/bin/env bash
# Makes the SDK for Windows users: release/fxframe-sdk/ and release/fxframe-sdk.zip, with the one
# header, the framework's libraries for MinGW-w64 (i686 and x86_64), fxlive.exe and fxsync.exe,
# a CMake package that gives add_effect and add_demo, examples and a README.txt; and TinyCC, a
# program of its own with its licence, which builds C effects live with no compiler installed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. tools/usage.sh
fx_usage "usage: bash scripts/sdk.sh   (makes release/fxframe-sdk/ and release/fxframe-sdk.zip)" "" "$@"
. scripts/build/deps.sh
started=$(date +%s)
say() { echo "[$1/6] $2 ($(($(date +%s) - started)) s so far)"; }

say 1 "the packages: MinGW-w64 g++ for both widths, zip"
fx_need "${FX_BUILD_PKGS[@]}" g++-mingw-w64-i686 g++-mingw-w64-x86-64 zip

. tools/project.sh
fx_project
for arch in i686 x86_64; do
    say 2 "the Windows build for $arch"
    fx_build "$arch" fxpackage
done

say 3 "TinyCC for Windows, from Debian's source package (once on this machine)"
tcc=$(bash scripts/build/tcc-win.sh)

say 4 "the SDK's folder"
# The package's folder as the builds install it (package/CMakeLists.txt): the libraries of both
# widths, the header and the CMake package, and the 64-bit programs.
work=release/.fxframe-sdk.partial
rm -rf "$work" "$work.root"
trap 'rm -rf "$root/$work" "$root/$work.root"' EXIT
for arch in i686 x86_64; do
    cmake --install "build-win-$arch" --prefix "$work.root" --component lib >/dev/null
done
cmake --install build-win-x86_64 --prefix "$work.root" --component common >/dev/null
cmake --install build-win-x86_64 --prefix "$work.root" --component bin --strip >/dev/null
mv "$work.root/lib/fxframe" "$work"
mkdir -p "$work/examples" "$work/tcc"
# TinyCC links an effect's DLL against the host's names as this list of them gives them.
"$tcc/x86_64-win32-tcc" -impdef build-win-x86_64/fxlive.exe -o "$work/lib/fxlive.def"
cp -r "$tcc/tcc.exe" "$tcc/include" "$tcc/lib" "$work/tcc/"
cp "$tcc/COPYING" "$work/tcc/COPYING.txt"
tcc_version=$(basename "$tcc" -x86_64-w64-mingw32)
printf '%s\r\n' "TinyCC ${tcc_version#tcc-}, built from Debian's source package tcc for 64-bit Windows." \
    "It is free software under the GNU Lesser General Public License, version 2.1 or later" \
    "(COPYING.txt), and a program of its own: fxlive.exe runs it; nothing of it is linked" \
    "into the framework. Its source: apt-get source tcc, on Debian 12." >"$work/tcc/README.txt"
cp -r sdk/examples/. "$work/examples/"
cp effect/sample.cpp "$work/examples/sample/"
cp effect/fire.c "$work/examples/fire/"
mkdir -p "$work/examples/zoomer/effect"
cp -r effect/zoomer.cpp effect/zoomer "$work/examples/zoomer/effect/"
cp effect/plasma.cpp effect/fire.c "$work/examples/demo/"
cp sdk/README.txt "$work/"

say 5 "the zip"
rm -rf release/fxframe-sdk release/fxframe-sdk.zip
mv "$work" release/fxframe-sdk
(cd release && zip -qr9 fxframe-sdk.zip fxframe-sdk)

say 6 "done"
size=$(du -k release/fxframe-sdk.zip | cut -f1)
echo "release/fxframe-sdk/ and release/fxframe-sdk.zip ($((size / 1024)).$((size % 1024 * 10 / 1024)) MB)" \
    "made in $(($(date +%s) - started)) s"
