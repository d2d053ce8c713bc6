#!/usr/bin/env bash
# The sync editor's window at its default scale: the largest whole factor of 640 x 480 that stays
# on the screen (3 on 2560 x 1600, 1 on 1024 x 768), the grid drawn at that factor; --scale, given
# anywhere, wins.   Usage: editorscale.sh FXSYNC
. "$(dirname "$0")/../e2e/lib.sh"
fxsync=$1
. "$FX_ROOT/scripts/runtime/beside.sh"
size_of() { # SCREEN ARGS...: the editor's window size there
    fx_xstart "$1"
    shift
    local port
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    FX_SYNC_PORT=$port "$fxsync" "$@" >"$FX_WORK/out" 2>&1 &
    FX_PID=$!
    local window size="" i
    # The window is looked for again each time: one may give way to another as the display opens.
    for i in $(seq 50); do
        sleep 0.2
        window=$(fx_window_of "$FX_PID") || continue
        size=$(xdotool getwindowgeometry "$window" 2>/dev/null | awk '/Geometry/ { print $2 }')
        [ -n "$size" ] && break
    done
    [ -n "$size" ] || fx_fail "no editor window: $(cat "$FX_WORK/out")"
    echo "$size"
    kill "$FX_PID"
    wait "$FX_PID" 2>/dev/null || true
    FX_PID=
    fx_xstop
}
for case in "2560x1600 1920x1440" "1024x768 640x480" "2560x1600 1280x960 --scale 2"; do
    read -r screen want options <<<"$case"
    got=$(size_of "$screen" $options "$FX_WORK/doc.rocket")
    [ "$got" = "$want" ] || fx_fail "on $screen with \"$options\" the window is $got, not $want"
    echo "ok: on $screen${options:+ with $options}, $got"
done
