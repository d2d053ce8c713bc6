#!/usr/bin/env bash
# The live host and a scripted sync editor: the connection, a key set and seen on the screen (the
# delay measured), rows told while playing, pause and row followed, the tracks saved as files
# where their base says, and a reconnection that asks again for every track; an editor started
# after the host is found.   Usage: livesync.sh FXLIVE LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1
FX_LOOK=$2
here=$(cd "$(dirname "$0")" && pwd)
fx_live_copy "$here/../probes/synced.cpp"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
log=$FX_WORK/editor.log
touch "$log"

# The grey in the middle of the window: 320 x 240 at 2x, at (192, 144) on 1024 x 768.
grey() {
    fx_shot "png:$FX_WORK/g.png" 2>/dev/null &&
        convert "$FX_WORK/g.png" -crop 1x1+352+264 -format '%[fx:int(255*r+0.5)]' info:
}
wait_grey() { # GREY SECONDS
    local i
    for i in $(seq $(($2 * 20))); do
        [ "$(grey)" = "$1" ] && return 0
        sleep 0.05
    done
    fx_fail "the picture never turned grey $1 (it is $(grey))"
}
logged() { # LINE COUNT SECONDS: the editor's log holds the line that many times
    local i
    for i in $(seq $(($3 * 10))); do
        [ "$(grep -cxF "$1" "$log" || true)" -ge "$2" ] && return 0
        sleep 0.1
    done
    cat "$log" >&2
    fx_fail "the editor never logged \"$1\" ($2 times)"
}

# ROW SECONDS: since the editor said play, it was told a row at or past ROW (a slow frame on a
# busy machine moves the clock past a row or two, and the host tells the row a frame is drawn at)
told_past() {
    local i
    for i in $(seq $(($2 * 10))); do
        awk -v r="$1" '/^sent play$/ { playing = 1 }
            playing && $1 == "row" && $2 >= r { found = 1 } END { exit !found }' "$log" && return 0
        sleep 0.1
    done
    cat "$log" >&2
    fx_fail "the editor was never told a row at or past $1"
}

fx_xstart 1024x768
FX_SYNC_PORT=$port fx_launch "$fxlive" --join "$source"
sleep 1
# The editor starts after the host: the host finds it.
exec 3> >(python3 "$here/../tools/editor.py" "$port" "$log")
logged "track level" 1 10
wait_grey 0 5
# Paused by the editor's greeting: a key at row 0 shows at once. How long from sending it to the
# frame drawn with it, by the probe's own word, and to the screen, by screenshots 50 ms apart.
start=$(date +%s%N)
echo "key level 0 200 0" >&3
wait_grey 200 5
shown=$(date +%s%N)
# (the track file built in may have passed through 200 before: the first time after the send)
drawn=$(sed -n 's/^grey 200 at //p' "$FX_WORK/stdout" | awk -v s=$((start / 1000000)) '$1 >= s' | head -n 1)
echo "from the key sent to the frame drawn: $((drawn - start / 1000000)) ms; to the screenshot showing it: $(((shown - start) / 1000000)) ms"
# A key at row 32 and the editor's row: the picture follows.
echo "key level 32 50 0" >&3
echo "row 32" >&3
wait_grey 50 5
echo "row 0" >&3
wait_grey 200 5
# Playing: the demo tells the rows as they pass; paused, it stops telling them.
echo "play" >&3
told_past 20 5
echo "pause" >&3
sleep 0.3
told=$(grep -c '^row ' "$log")
sleep 0.5
[ "$(grep -c '^row ' "$log")" = "$told" ] || fx_fail "rows were told while paused"
# Paused, the host's own clock keys tell the editor the row they move to.
count() { grep -cxF "$1" "$log" || true; }
before=$(count "row 0")
xdotool key Home
logged "row 0" $((before + 1)) 5
before=$(count "row 16")
xdotool key Right
logged "row 16" $((before + 1)) 5 # 1 s at 120 beats a minute, 8 rows a beat
# Saved where the base "sync/sync" says, under the effect's folder (its CMakeLists.txt's, for a
# source outside the project), so that the next build carries it.
echo "save" >&3
saved=$FX_WORK/sync/sync_level.track
for _ in $(seq 50); do [ -f "$saved" ] && break; sleep 0.1; done
[ -f "$saved" ] || fx_fail "no track file was saved: $(cat "$FX_WORK/stderr")"
python3 - "$saved" <<'PY' || fx_fail "the saved track file is not the two keys"
import struct, sys
data = open(sys.argv[1], "rb").read()
expected = struct.pack("<I", 2) + struct.pack("<IfB", 0, 200.0, 0) + struct.pack("<IfB", 32, 50.0, 0)
sys.exit(data != expected)
PY
# The editor drops the line: the host comes again, clears its keys and asks for every track.
echo "close" >&3
logged "track level" 2 20
wait_grey 0 5
echo "key level 0 120 0" >&3
wait_grey 120 5
# An unknown command ends the conversation; the host carries on and comes again.
echo "bad" >&3
logged "track level" 3 20
exec 3>&-
xdotool key Escape
fx_wait_end 5
[ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
echo ok
