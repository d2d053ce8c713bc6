#!/usr/bin/env bash
# The conversion on ARM64 under qemu-aarch64: the NEON kernel against the portable one, memcpy and
# memset, nine interleaved rounds of this one run. Only the ratios mean anything: qemu translates
# every instruction, each kind at its own cost, so a real ARM64 machine is needed for times.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/usage.sh
fx_usage "usage: bash scripts/measure/arm64.sh   (the conversion kernels on ARM64, under qemu)" "" "$@"
. scripts/build/deps.sh
fx_need_cross arm64 aarch64
fx_need libbenchmark-dev:arm64
. tools/project.sh
fx_project
fx_build native fxtable # the tables of files are written by this machine's writer
cmake --preset linux-aarch64 -B build-aarch64-bench -DFX_TABLE="$PWD/build/live/fxtable" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFX_BENCH=ON -DFX_TESTS=OFF >/dev/null
cmake --build build-aarch64-bench -j"$(nproc)" --target fxbench >/dev/null
qemu-aarch64 build-aarch64-bench/bench/fxbench \
    --benchmark_filter='^(Memset|Memcpy|PlainLoop|Portable|Neon|Chosen)/' \
    --benchmark_min_time=0.05 --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_color=false 2>&1 | sed -n '/^Ratios of times/,/^ whole frames/p' | grep -v "^ whole" |
    grep -v "n/a"
