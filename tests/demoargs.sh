#!/usr/bin/env bash
# An add_demo line that cannot make a demo is refused when the project is configured, with what is
# wrong: a part named twice, a tempo or size out of bounds, a name a program has already; a good
# line is taken.   Usage: demoargs.sh ROOT
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
configure() { # ARGS...: add_demo(d ARGS) in a project of its own, with a program named taken
    cat >"$work/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(demoargs NONE)
include($root/cmake/data.cmake)
include($root/cmake/demo.cmake)
add_custom_target(taken)
add_demo($*)
message(STATUS "taken: the line")
CMAKE
    rm -rf "$work/build"
    cmake -S "$work" -B "$work/build" >"$work/said" 2>&1 || true
    tr '\n' ' ' <"$work/said" | tr -s ' '
}
check() { # WORDS ARGS...: the line refused, saying WORDS
    local words=$1
    shift
    said=$(configure "$@")
    grep -q "taken: the line" <<<"$said" && { echo "FAIL: add_demo($*) was taken"; exit 1; }
    grep -qF "$words" <<<"$said" || { echo "$said"; echo "FAIL: add_demo($*) did not say: $words"; exit 1; }
    echo "refused: add_demo($*)"
}
check "the part tunnel is named twice" d PARTS tunnel plasma tunnel
check "TEMPO takes beats a minute" d PARTS plasma TEMPO 1.2.3 8
check "TEMPO takes beats a minute" d PARTS plasma TEMPO . 8
check "TEMPO takes beats a minute" d PARTS plasma TEMPO 0 0
check "TEMPO takes beats a minute" d PARTS plasma TEMPO 12345678901234567890123456789012345678901234 8
check "SIZE 100000 100000 is larger than a frame may be" d PARTS plasma SIZE 100000 100000
check "a program named taken is made already" taken PARTS plasma
check "MUSIC song.ogg: there is no such file" d PARTS plasma MUSIC song.ogg DATA song.ogg
touch "$work/tune.mod"
check "MUSIC tune.mod is not among the DATA" d PARTS plasma MUSIC tune.mod
said=$(configure d PARTS plasma TEMPO 125.5 4 SIZE 640 480 MUSIC tune.mod DATA tune.mod)
grep -q "taken: the line" <<<"$said" || { echo "$said"; echo "FAIL: a good line was refused"; exit 1; }
# A SYNC base with no track files is taken, with a warning; one with files, without.
said=$(configure d PARTS plasma SYNC sink/sync)
grep -q "taken: the line" <<<"$said" && grep -qF "SYNC sink/sync: there are no track files" <<<"$said" ||
    { echo "$said"; echo "FAIL: a SYNC base without track files was not warned of"; exit 1; }
mkdir -p "$work/sink" && touch "$work/sink/sync_level.track"
said=$(configure d PARTS plasma SYNC sink/sync)
grep -q "no track files" <<<"$said" && { echo "$said"; echo "FAIL: a base with a track file was warned of"; exit 1; }
echo ok
