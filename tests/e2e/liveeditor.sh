#!/usr/bin/env bash
# fxlive --editor: the sync editor started beside the host once the effect has run its VIS_Init,
# on the base and tempo that VIS_Init set, here through macros (which no reading of the source's
# text can follow); a document given by name is the one opened.
#   Usage: liveeditor.sh FXLIVE SYNCED_PROBE LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1
FX_LOOK=$3
fx_live_copy "$2"
sed -i 's|^    SYNC_SetTempo(.*|    SYNC_SetTempo(TEMPO);|; s|^    SYNC_SetBase(.*|    SYNC_SetBase(BASE);|' \
    "$source"
sed -i '1i #define TEMPO 140, 3\n#define BASE "tracks/mine"' "$source"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
stop_editor() {
    local editor
    editor=$(pgrep -f -- "--demo synced" || true)
    [ -z "$editor" ] || kill $editor 2>/dev/null || true
}
trap 'stop_editor; fx_cleanup' EXIT

fx_xstart 1024x768
for document in "" "$FX_WORK/my docs/cue.rocket"; do
    expected=${document:-$FX_WORK/synced.rocket}
    mkdir -p "$(dirname "$expected")"
    FX_SYNC_PORT=$port fx_launch "$fxlive" --editor ${document:+"$document"} "$source"
    fx_until_in "$FX_WORK/stderr" "the sync editor serves" 30
    grep -qF "serves $expected (track files $FX_WORK/tracks/mine*.track)" "$FX_WORK/stderr" ||
        fx_fail "not the document and base asked for: $(cat "$FX_WORK/stderr")"
    fx_until_in "$FX_WORK/stderr" "(3 rows a beat, 140 beats a minute)" 10
    fx_until_in "$FX_WORK/stderr" "the demo synced is connected" 10
    echo "ok: $expected"
    kill "$FX_PID"
    fx_wait_end 5
    stop_editor
    sleep 0.5
    : >"$FX_WORK/stderr"
done
echo ok
