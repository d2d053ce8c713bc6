#!/usr/bin/env bash
# An editor that never stops sending keys: the live host takes a share of its bytes each pass and
# the picture goes on (the hooks probe says how many frames it has drawn each second of its clock).
#   Usage: livesyncflood.sh FXLIVE PROBE.cpp LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1
FX_LOOK=$3
fx_live_copy "$2"
python3 "$FX_ROOT/tests/tools/flood.py" "$FX_WORK/port" &
for _ in $(seq 50); do [ -s "$FX_WORK/port" ] && break; sleep 0.1; done
fx_xstart 1024x768
FX_SYNC_PORT=$(cat "$FX_WORK/port") fx_launch "$fxlive" --join "$source"
for _ in $(seq 100); do grep -q "sync editor is connected" "$FX_WORK/stderr" && break; sleep 0.1; done
grep -q "sync editor is connected" "$FX_WORK/stderr" || fx_fail "no connection: $(cat "$FX_WORK/stderr")"
start=$(grep -c "frames" "$FX_WORK/stdout" || true)
before=$(tail -1 "$FX_WORK/stdout" | sed -n 's/.*: \([0-9]*\) frames/\1/p')
sleep 5
after=$(tail -1 "$FX_WORK/stdout" | sed -n 's/.*: \([0-9]*\) frames/\1/p')
drawn=$((${after:-0} - ${before:-0}))
echo "frames drawn in 5 s of a flood of keys: $drawn"
[ "$drawn" -ge 25 ] || fx_fail "the picture froze under the flood: $drawn frames in 5 s"
kill -0 "$FX_PID" || fx_fail "the host ended: $(cat "$FX_WORK/stderr")"
xdotool key Escape
fx_wait_end 5
echo ok
