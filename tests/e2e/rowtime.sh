#!/usr/bin/env bash
# The renderer hands the tracks the time in double, as the running program does: row 4096 (the
# probe's white, at 125 beats a minute and 8 rows a beat) is reached at 245.76 s, given as seconds
# or as frame 6144 at 25 frames a second; the frame before it is still black.
# Usage: rowtime.sh ROW_RENDER
. "$(dirname "$0")/lib.sh"
while read -r time want; do
    "$1" --out "$FX_WORK/row.png" "$time" 2>/dev/null || fx_fail "the renderer failed at $time"
    grey=$(convert "$FX_WORK/row.png" -format '%[fx:int(255*p{160,120}.r+0.5)]' info:)
    [ "$grey" = "$want" ] || fx_fail "at $time the grey is $grey, not $want"
    echo "ok: at $time, $grey"
done <<'CASES'
245.76 255
6144/25 255
6143/25 0
CASES
