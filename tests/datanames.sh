#!/usr/bin/env bash
# Files the build cannot carry are refused when the project is configured, each named with the
# reason: a ';', a '"' or a line break in its name, a size past 2 GiB; what a folder carries is
# what the table the build writes holds.   Usage: datanames.sh ROOT FXTABLE
set -euo pipefail
root=$1 fxtable=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
configure() { # the DATA folder as it is now, in a project of its own
    cat >"$work/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(datanames CXX)
include($root/cmake/data.cmake)
fx_data_source(probe probe.cpp \${CMAKE_CURRENT_SOURCE_DIR} \${CMAKE_CURRENT_BINARY_DIR}/table.cpp data)
add_custom_target(table ALL DEPENDS \${CMAKE_CURRENT_BINARY_DIR}/table.cpp)
CMAKE
    rm -rf "$work/build"
    cmake -S "$work" -B "$work/build" -DFX_TABLE="$fxtable" >"$work/said" 2>&1
}
mkdir "$work/data"
echo fine >"$work/data/plain.bin"
configure || { cat "$work/said"; echo "FAIL: a plain name was refused"; exit 1; }
# The sync editor's documents and what the tools keep aside are left out of a folder's files.
for kept in sync.rocket sync.rocket.backup sync.rocket.mine sync.rocket.partial sync_a.track~; do
    echo x >"$work/data/$kept"
done
echo x >"$work/data/sync_a.track"
configure || { cat "$work/said"; echo "FAIL: the folder was refused"; exit 1; }
cmake --build "$work/build" >"$work/said" 2>&1 ||
    { cat "$work/said"; echo "FAIL: the table was not written"; exit 1; }
grep -q 'sync_a.track"' "$work/build/table.cpp" || { echo "FAIL: a track file was left out"; exit 1; }
! grep -qE 'rocket|track~' "$work/build/table.cpp" || { echo "FAIL: a tool's file was built in"; exit 1; }
rm -f "$work"/data/sync*
for bad in 'a;b.bin' 'say"x".bin' $'two\nlines.bin' big.bin; do
    rm -f "$work"/data/*
    if [ "$bad" = big.bin ]; then
        truncate -s 3G "$work/data/big.bin" # sparse: no disk is used
    else
        echo x >"$work/data/$bad"
    fi
    if configure; then
        echo "FAIL: \"$bad\" was taken"
        exit 1
    fi
    tr '\n' ' ' <"$work/said" | grep -q "cannot be built in" ||
        { cat "$work/said"; echo "FAIL: \"$bad\" was not named"; exit 1; }
    echo "refused: $(tr '\n' ' ' <"$work/said" | grep -o 'the DATA file .*Rename' | head -c 200)"
done
echo ok
