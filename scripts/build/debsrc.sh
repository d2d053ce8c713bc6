#!/usr/bin/env bash
# Prints the folder of a Debian source package's unpacked upstream source, fetching it once with
# apt-get source into a cache on this machine: for the Windows and browser builds of libraries
# that Debian ships built only for Linux.   Usage: bash scripts/build/debsrc.sh PACKAGE
set -euo pipefail
pkg=$1
cache=${FX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fxframe}/src
version=$(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | head -n 1 || true)
if [ -z "$version" ]; then
    # Source packages are listed only where a deb-src entry exists: add Debian's own.
    . "$(dirname "$0")/deps.sh"
    fx_source_lists >&2
    version=$(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | head -n 1 || true)
fi
[ -n "$version" ] || { echo "Debian's source package $pkg cannot be found" >&2; exit 1; }
upstream=${version#*:}
upstream=${upstream%-*}
folder="$cache/$pkg-$upstream"
if [ ! -f "$folder/.complete" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && apt-get source --download-only -q "$pkg=$version" >/dev/null 2>&1) ||
        { echo "apt-get source $pkg=$version failed" >&2; exit 1; }
    rm -rf "$folder"
    mkdir -p "$folder"
    # Most upstream archives hold one folder; some (TinyCC's) their files at the top.
    archive=$(ls "$work"/"${pkg}_${upstream}".orig.tar.*)
    strip=0
    [ "$(tar -tf "$archive" | sed 's|^\./||; s|/.*||' | sort -u | wc -l)" -ne 1 ] || strip=1
    tar -xf "$archive" -C "$folder" --strip-components=$strip
    touch "$folder/.complete"
fi

echo "$folder"
