#!/usr/bin/env bash
# A program carries the decoders its data needs and no others: each program given is checked for
# the symbols of libopenmpt, stb_vorbis and LodePNG against what its data holds.
#   Usage: linked.sh PROGRAM WANTED...   (WANTED: module, vorbis, png; none for none)
set -euo pipefail
program=$1
shift
declare -A symbol=([module]=openmpt_module_create [vorbis]=stb_vorbis_open_memory [png]=lodepng_decode)
symbols=$(nm "$program")
for kind in module vorbis png; do
    want=0
    for wanted in "$@"; do if [ "$wanted" = "$kind" ]; then want=1; fi; done
    has=$(grep -c "${symbol[$kind]}" <<<"$symbols" || true)
    if [ "$want" = 1 ] && [ "$has" = 0 ]; then
        echo "FAIL: $program lacks the $kind decoder its data needs"
        exit 1
    fi
    if [ "$want" = 0 ] && [ "$has" != 0 ]; then
        echo "FAIL: $program carries the $kind decoder, which its data does not need"
        exit 1
    fi
done
echo "ok: $program carries ${*:-no decoder}"
