#!/usr/bin/env bash
# Prints the prefix of libopenmpt built for a Windows or browser target (x86_64-w64-mingw32,
# i686-w64-mingw32, emscripten) from Debian's source package, building it once into a cache on
# this machine: Debian ships the library built for Linux only. With --prefix, the prefix alone,
# nothing built: a configure names it, and the build makes it only for a program that carries a
# module.   Usage: openmpt.sh TARGET [--prefix]
set -euo pipefail
target=$1
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(bash "$here/debsrc.sh" libopenmpt)
version=$(basename "$source_dir")
. "$here/cache.sh"
# The browser's objects all share memory between threads (the threaded page links them).
flags=-O2 kind=$target
[ "$target" != emscripten ] || flags="-O2 -pthread" kind=emscripten-pthread
prefix=$(fx_cache_prefix "$version-$kind")
[ "${2:-}" != --prefix ] || { echo "$prefix"; exit 0; }
fx_cache_lock "$prefix"
if [ ! -f "$prefix/.complete" ]; then
    echo "building $version for $target into $prefix (once; a few minutes)" >&2
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp -a "$source_dir/." "$work/" # with its times, so that make does not run autotools again
    # The library alone: no player, no examples, none of the optional decoders it can use.
    options=(--prefix="$prefix" --disable-shared --enable-static --disable-openmpt123
        --disable-examples --disable-tests --disable-doxygen-doc --without-zlib --without-mpg123
        --without-ogg --without-vorbis --without-vorbisfile --without-portaudio
        --without-portaudiocpp --without-sndfile --without-flac --without-pulseaudio)
    (
        cd "$work"
        if [ "$target" = emscripten ]; then
            export NODE_PATH=/usr/share/nodejs
            emconfigure ./configure --host=wasm32-unknown-none "${options[@]}" CXXFLAGS="$flags"
            emmake make -j"$(nproc)"
        else
            ./configure --host="$target" "${options[@]}" CXXFLAGS="$flags"
            make -j"$(nproc)"
        fi
        make install
    ) >"$work.log" 2>&1 || { tail -n 30 "$work.log" >&2; echo "libopenmpt did not build for $target" >&2; exit 1; }
    rm -f "$work.log"
    touch "$prefix/.complete"
fi
echo "$prefix"
