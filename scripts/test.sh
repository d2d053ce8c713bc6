#!/usr/bin/env bash
# Builds everything and runs every test: the core's and the SDL provider's suites (plain and under
# the sanitizers), and the end-to-end tests of the real programs on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
fx_need "${FX_BUILD_PKGS[@]}" libsdl2-dev xvfb xdotool x11-apps imagemagick
jobs=$(nproc)

echo "== unit and end-to-end tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DFX_SANITIZE=ON >/dev/null
cmake --build build-san -j"$jobs"
ctest --test-dir build-san -j"$jobs" --output-on-failure -LE e2e
