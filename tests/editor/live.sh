#!/usr/bin/env bash
# The sync editor and the live host side by side on a virtual screen: the editor's picture filling
# its window as it is resized, its new document made from the effect's track files and offered to
# the host, a value typed in the editor shown in
# the host's picture (the delay measured), Space playing and pausing both, export writing the track
# files, Ctrl+S the document, Ctrl+Q asking first, and a termination keeping unsaved changes aside.
# Usage: editor.sh FXLIVE FXSYNC LOOK
. "$(dirname "$0")/../e2e/lib.sh"
fxlive=$1
fxsync=$2
FX_LOOK=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$FX_ROOT/scripts/runtime/beside.sh"
fx_live_copy "$here/../probes/synced.cpp"
mkdir -p "$FX_WORK/sync"
cp "$here/../sync/sync_level.track" "$FX_WORK/sync/" # by hand: 0 (linear) on row 0, 255 on 32
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
doc=$FX_WORK/doc.rocket
out=$FX_WORK/editor.out

# The grey in the middle of the right half, where the host's window is put.
grey() {
    fx_shot "png:$FX_WORK/g.png" 2>/dev/null &&
        convert "$FX_WORK/g.png" -crop 1x1+768+384 -format '%[fx:int(255*r+0.5)]' info:
}
until_grey() { # TEST SECONDS: until the grey passes the test ("-eq 200", "-gt 200")
    local i g
    for i in $(seq $(($2 * 20))); do
        g=$(grey || echo -1)
        [ "$g" $1 ] && return 0
        sleep 0.05
    done
    fx_fail "the picture's grey never came to be $1 (it is $g): $(cat "$out")"
}
said() { fx_until_in "$out" "$1" "$2"; } # LINE SECONDS: the editor said it
keys() { # xdotool key arguments, to the editor's window
    xdotool windowfocus --sync "$FX_LEFT_WINDOW" key --delay 30 "$@"
}

fx_xstart 1024x768
FX_SYNC_PORT=$port FX_SYNC_TRACE=1 "$fxsync" "$doc" --tracks "$FX_WORK/sync/sync" --demo synced \
    >"$out" 2>&1 &
editor=$!
said "listening on 127.0.0.1:$port" 10
grep -q "1 track from" "$out" || fx_fail "the new document did not take the track file: $(cat "$out")"
# A host not asked to join does not: the editor is left for the one that asks.
FX_SYNC_PORT=$port fx_launch "$fxlive" "$source"
sleep 2.5 # the host would have tried twice
grep -q "connected" "$out" && fx_fail "a host not asked to join an editor joined it: $(cat "$out")"
kill "$FX_PID"
fx_wait_end 5
FX_SYNC_PORT=$port fx_launch "$fxlive" --join "$source"
said "the demo synced is connected" 30 # its first build, on a busy machine too
# A second demo while it is served: turned away, said once, however often it comes.
python3 - "$port" <<'PY'
import socket, sys
for _ in range(3):
    s = socket.create_connection(("127.0.0.1", int(sys.argv[1])))
    s.sendall(b"hello, synctracker!")
    s.settimeout(5)
    try:
        assert s.recv(16) == b"", "a second demo was answered"
    except ConnectionResetError: # closed with its greeting unread
        pass
PY
said "another demo was turned away: this editor serves the demo synced, one at a time" 5
[ "$(grep -c "turned away" "$out")" -eq 1 ] || fx_fail "the second demo was not said once: $(cat "$out")"
# Each window names what it shows: the document, the effect's source.
for named in "$editor fxsync: $(basename "$doc")" "$FX_PID fxlive: $(basename "$source")"; do
    name=$(xdotool search --all --pid "${named%% *}" --name . getwindowname 2>/dev/null | head -n 1)
    [ "$name" = "${named#* }" ] || fx_fail "a window is called \"$name\", not \"${named#* }\""
done
fx_beside "$editor" "$FX_PID"
# The editor's picture follows its window, now the screen's left half: its status line lies along
# the bottom of the screen, where the window it started in (640 x 480, centred) left black.
status() { [ "$("$FX_LOOK" lit "$1" 0 750 512 18)" -gt 300 ]; } # its text
fx_until_screen 5 status || fx_fail "the editor's picture did not take the window's new size"
# What the host was built with is what the editor offers it: row 0 of the file, 0.
until_grey "-eq 0" 5

# A value typed on row 0 (the cursor's), in the picture at once.
keys 2 0 0 Return
until_grey "-eq 200" 5
sent=$(sed -n 's/^fxsync: sent level 0 200 at //p' "$out" | head -n 1)
drawn=$(sed -n 's/^grey 200 at //p' "$FX_WORK/stdout" | head -n 1)
[ -n "$sent" ] && [ -n "$drawn" ] || fx_fail "no timestamps: $(cat "$out")"
echo "from the key typed in the editor to the host's frame drawn with it: $((drawn - sent)) ms"

# Space plays both: the key's linear way from 200 to row 32's 255 shows; Space again pauses.
keys space
until_grey "-gt 200" 5
keys space
sleep 0.5
a=$(grey)
sleep 0.5
[ "$(grey)" = "$a" ] || fx_fail "the picture went on changing after the pause"

# Export: the host writes the track file where the base says; Ctrl+S writes the document.
keys ctrl+e
saved=$FX_WORK/sync/sync_level.track
for _ in $(seq 50); do
    python3 - "$saved" <<'PY' && break
import struct, sys
data = open(sys.argv[1], "rb").read()
want = struct.pack("<I", 2) + struct.pack("<IfB", 0, 200.0, 1) + struct.pack("<IfB", 32, 255.0, 0)
sys.exit(data != want)
PY
    sleep 0.1
done || true
python3 - "$saved" <<'PY' || fx_fail "the exported track file is not the document's keys"
import struct, sys
data = open(sys.argv[1], "rb").read()
want = struct.pack("<I", 2) + struct.pack("<IfB", 0, 200.0, 1) + struct.pack("<IfB", 32, 255.0, 0)
sys.exit(data != want)
PY
keys ctrl+s
said "saved $doc" 5
# The save asks the demo for its track files too: a build reads those.
[ "$(grep -c "the demo was asked to write its track files" "$out")" -ge 2 ] ||
    fx_fail "Ctrl+S did not ask the demo for its track files: $(cat "$out")"
grep -q '<key row="0" value="200" interpolation="1"/>' "$doc" || fx_fail "the document: $(cat "$doc")"

# Ctrl+Q with a change not saved (on the row play left the cursor at) asks first: any other key
# goes back to editing.
keys 1 Return ctrl+q Escape
sleep 0.5
kill -0 "$editor" 2>/dev/null || fx_fail "the editor quit without asking"
# Ended from outside with that change not saved: it is kept beside the document.
kill -TERM "$editor"
for _ in $(seq 50); do kill -0 "$editor" 2>/dev/null || break; sleep 0.1; done
kill -0 "$editor" 2>/dev/null && fx_fail "the editor did not end on a termination request"
grep -q 'value="1" interpolation=' "$doc.backup" ||
    fx_fail "the unsaved change was not kept: $(cat "$out")"
grep -q 'value="200"' "$doc" || fx_fail "the document itself changed"
# The host goes on without its editor.
said "the demo went away" 1 || true
xdotool windowfocus --sync "$FX_RIGHT_WINDOW" key Escape
fx_wait_end 5
[ "$FX_RC" -eq 0 ] || fx_fail "the host's exit code $FX_RC after Esc"
echo ok
