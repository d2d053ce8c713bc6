#!/usr/bin/env bash
# The renderer's TIME: plain decimal seconds up to a day, or FRAME/FPS; anything else is refused
# with exit 2 and its reason, and no picture is written.   Usage: rendertime.sh RENDERER
. "$(dirname "$0")/lib.sh"
renderer=$1
for bad in inf nan 1e30 0x10 -1 +2 abc "" 1.2.3 . 86401 5/0 1.5/30 /30 2/x " 2"; do
    rc=0
    "$renderer" --out "$FX_WORK/bad.png" "$bad" >/dev/null 2>"$FX_WORK/stderr" || rc=$?
    [ "$rc" -eq 2 ] || fx_fail "TIME \"$bad\": exit $rc, not 2"
    grep -q "not a time: $bad" "$FX_WORK/stderr" || fx_fail "TIME \"$bad\": $(cat "$FX_WORK/stderr")"
    [ ! -e "$FX_WORK/bad.png" ] || fx_fail "TIME \"$bad\" wrote a picture"
done
for good in 2.5 0 86400 17/30; do
    "$renderer" --out "$FX_WORK/good.png" "$good" || fx_fail "TIME \"$good\" was refused"
    [ -s "$FX_WORK/good.png" ] || fx_fail "TIME \"$good\" wrote no picture"
    rm -f "$FX_WORK/good.png"
done
echo ok
