#!/usr/bin/env bash
# The package's figures: the time to make it from a fresh clone of this tree (the machine's caches
# warm, as after the test command), its size, and a user's first configure and build of one
# effect (the sample, in a folder of its own) with the package installed. Installs the package
# (root) and removes it again unless it was installed before.
#   Usage: bash scripts/measure/package.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/usage.sh
fx_usage "usage: bash scripts/measure/package.sh   (the package's time to make, size, a user's first build)" "" "$@"
[ "$(id -u)" = 0 ] || { echo "installing the package needs root" >&2; exit 1; }
work=$(mktemp -d)
before=$(dpkg-query -W -f='${Status}' fxframe 2>/dev/null || true)
trap '[[ "$before" == *"ok installed"* ]] || dpkg -r fxframe >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
git clone -q . "$work/tree"
start=$(date +%s%N)
(cd "$work/tree" && bash scripts/package.sh) >"$work/package.log" 2>&1 || { cat "$work/package.log"; exit 1; }
made=$((($(date +%s%N) - start) / 1000000))
deb=$(ls "$work"/tree/release/fxframe_*_amd64.deb)
apt-get -o DPkg::Lock::Timeout=600 install -y -q "$deb" >/dev/null 2>&1
mkdir "$work/user"
cp effect/sample.cpp "$work/user/"
printf '%s\n' "cmake_minimum_required(VERSION 3.20)" "project(mine CXX)" "find_package(fxframe REQUIRED)" \
    "add_effect(sample sample.cpp)" >"$work/user/CMakeLists.txt"
start=$(date +%s%N)
(cd "$work/user" && cmake -S . -B build && cmake --build build -j"$(nproc)") >/dev/null
first=$((($(date +%s%N) - start) / 1000000))
echo "the package from a fresh clone: $((made / 1000)) s; $(basename "$deb"), $(stat -c %s "$deb") bytes;" \
    "a user's first configure and build of one effect: $((first / 1000)).$((first % 1000 / 100)) s ($(nproc) cores)"
