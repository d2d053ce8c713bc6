#!/usr/bin/env bash
# How long building data into a program takes: a program with 16 MB of DATA against the same
# program with 16 bytes, each rebuilt after its data changed, in interleaved rounds.
# Usage: bash scripts/measure/data-time.sh [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/usage.sh"
fx_usage "usage: bash scripts/measure/data-time.sh [ROUNDS]" "" "$@"
rounds=${1:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in big small; do
    mkdir -p "$work/$size"
    cat >"$work/$size/main.cpp" <<'CPP'
#include "data/data.h"
#include <stdio.h>
int main() {
    int32_t size = 0;
    const uint8_t *bytes = DATA_Get("blob.bin", &size);
    printf("%ld bytes, first %d\n", (long)size, bytes ? bytes[0] : -1);
    return bytes ? 0 : 1;
}
CPP
    cat >"$work/$size/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(datatime CXX)
include($root/cmake/data.cmake)
fx_data_source(timed main.cpp \${CMAKE_CURRENT_SOURCE_DIR} \${CMAKE_BINARY_DIR}/table.cpp blob.bin)
add_executable(timed \${CMAKE_BINARY_DIR}/table.cpp $root/data/data.cpp main.cpp)
target_include_directories(timed PRIVATE $root)
CMAKE
done
head -c 16777216 /dev/urandom >"$work/big/blob.bin"
head -c 16 /dev/urandom >"$work/small/blob.bin"
for size in big small; do
    cmake -S "$work/$size" -B "$work/$size/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$work/$size/build" >/dev/null
done
"$work/big/build/timed"
# Each round changes both files' data and rebuilds both programs, one after the other.
times=""
for round in $(seq "$rounds"); do
    for size in big small; do
        touch "$work/$size/blob.bin"
        start=$(date +%s%N)
        cmake --build "$work/$size/build" >/dev/null
        end=$(date +%s%N)
        times="$times $size:$(((end - start) / 1000000))"
    done
done
python3 - "$times" <<'PY'
import statistics, sys
pairs = [t.split(":") for t in sys.argv[1].split()]
big = [int(v) / 1000 for k, v in pairs if k == "big"]
small = [int(v) / 1000 for k, v in pairs if k == "small"]
ratios = [b / s for b, s in zip(big, small)]
print("rebuild after a change of its data, median of %d rounds:" % len(big))
print("  16 MB: %.2f s   16 bytes: %.2f s   ratio %.2f (spread %.2f-%.2f)" % (
    statistics.median(big), statistics.median(small), statistics.median(ratios),
    min(ratios), max(ratios)))
PY
