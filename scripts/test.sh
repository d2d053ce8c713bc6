#!/usr/bin/env bash
# Builds everything and runs every test: the core's suite (plain and under the sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
fx_need "${FX_BUILD_PKGS[@]}"
jobs=$(nproc)

echo "== core tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure

echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DFX_SANITIZE=ON >/dev/null
cmake --build build-san -j"$jobs"
ctest --test-dir build-san -j"$jobs" --output-on-failure
