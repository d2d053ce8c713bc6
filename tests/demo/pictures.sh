#!/usr/bin/env bash
# A demo's pictures against its parts' own (8, 16 and 32 bits, and a second 8-bit part with a
# palette of its own): inside each part, the crossfade between two, and the fade and flash at 0.5. Usage: pictures.sh BUILD_DIR (with demotest_render and the parts' own).
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot() { # NAME TIME: NAME's picture at TIME
    local render=$build/$1_render
    [ -x "$render" ] || render=$build/tests/$1_render
    "$render" --out "$work/$1-$2.png" "$2" >/dev/null 2>>"$work/stderr"
    echo "$work/$1-$2.png"
}
# 20 seconds a part without music, crossfading over the last; fade and flash keys at 30 and 34.
python3 "$here/compare.py" fit "$(shot demotest 5)" "$(shot part8 5)"
python3 "$here/compare.py" fit "$(shot demotest 25)" "$(shot part16 25)"
python3 "$here/compare.py" fit "$(shot demotest 45)" "$(shot part32 45)"
# Two 8-bit parts, each with a palette of its own: neither takes the other's.
python3 "$here/compare.py" fit "$(shot demotest 65)" "$(shot part8b 65)"
python3 "$here/compare.py" mix "$(shot demotest 19.5)" "$(shot part8 19.5)" "$(shot part16 19.5)"
python3 "$here/compare.py" fade "$(shot demotest 31)" "$(shot part16 31)"
python3 "$here/compare.py" flash "$(shot demotest 35)" "$(shot part16 35)"
# A part's SND_Play is left to the demo, and said so.
grep -q "the part part8 called SND_Play, which a demo keeps for itself" "$work/stderr" ||
    { echo "FAIL: a part's SND_Play was not said"; exit 1; }
# Recorded at a size of its own: the frame fitted in the picture by the fit rule, black around.
"$build/demotest_render" --record "$work/fit-%05d.png" --seconds 0.02 --fps 50 --size 640x360 \
    >/dev/null 2>>"$work/stderr"
python3 "$here/compare.py" fit "$work/fit-00000.png" "$(shot demotest 0)"
