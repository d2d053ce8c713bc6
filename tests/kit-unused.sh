#!/usr/bin/env bash
# An effect that calls none of the kit links none of it: the sample program holds no name of the
# kit's, while an effect that draws with it does (so that the look is known to find them).
# Usage: kit-unused.sh SAMPLE KIT-USER
set -euo pipefail
kit=' (DRAW_|TEXT_|PAR_|M3D_|FX_Frame|OS_StartThread)'
user=$(nm -C "$2") sample=$(nm -C "$1")
grep -qE "$kit" <<<"$user" || { echo "no kit name found in $2: the look is blind" >&2; exit 1; }
grep -q "VIS_Frame" <<<"$sample" || { echo "$1 has no names to look at" >&2; exit 1; }
if found=$(grep -E "$kit" <<<"$sample"); then
    echo "the sample links the kit:" >&2
    echo "$found" | head -5 >&2
    exit 1
fi
echo "ok: the sample links none of the kit"
