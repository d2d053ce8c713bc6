#!/usr/bin/env bash
# Prints the folder of TinyCC for 64-bit Windows (tcc.exe, its include and lib folders, its
# licence), built from Debian's source package once into a cache on this machine; beside it,
# x86_64-win32-tcc, the same compiler run here, which built the runtime and lists a program's
# exports for it (-impdef). Concurrent builds wait for the first.   Usage: tcc-win.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(bash "$here/debsrc.sh" tcc)
version=$(basename "$source_dir")
. "$here/cache.sh"
prefix=$(fx_cache_prefix "$version-x86_64-w64-mingw32")
fx_cache_lock "$prefix"
if [ ! -f "$prefix/.complete" ]; then
    echo "building $version for Windows into $prefix (once; about 20 s)" >&2
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp -a "$source_dir/." "$work/"
    (
        cd "$work"
        # The compiler that runs here and writes 64-bit Windows code, and its runtime.
        ./configure
        make cross-x86_64-win32
        # The same compiler as a Windows program: it finds include/ and lib/ beside itself.
        mkdir windows
        echo "#define TCC_VERSION \"$(cat VERSION)\"" >windows/config.h
        x86_64-w64-mingw32-gcc -O2 -s -DTCC_TARGET_PE -DTCC_TARGET_X86_64 -Iwindows -I. \
            -o windows/tcc.exe tcc.c
    ) >"$work.log" 2>&1 || { tail -n 30 "$work.log" >&2; echo "TinyCC did not build for Windows" >&2; exit 1; }
    rm -rf "$prefix" "$work.log"
    mkdir -p "$prefix/include" "$prefix/lib"
    cp "$work/windows/tcc.exe" "$work/x86_64-win32-tcc" "$work/COPYING" "$prefix/"
    cp -r "$work/win32/include/." "$work/include/." "$prefix/include/"
    cp "$work/win32/lib/"*.def "$prefix/lib/"
    cp "$work/x86_64-win32-libtcc1.a" "$prefix/lib/libtcc1.a"
    touch "$prefix/.complete"
fi
echo "$prefix"
