#!/usr/bin/env bash
# The release of one of the tree's effects or demos (tools/fxrelease, as the package installs it),
# with what it needs installed first.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/usage.sh
fx_usage "$(tools/fxrelease --help)" "--seconds --shot" "$@"
. scripts/build/deps.sh
echo "== installing what the release needs"
fx_need "${FX_BUILD_PKGS[@]}" "${FX_RECORD_PKGS[@]}" ffmpeg g++-mingw-w64-i686 g++-mingw-w64-x86-64 \
    binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 emscripten zip
exec tools/fxrelease "$@"
