#!/usr/bin/env bash
# Two editors on one document: another's save between this editor's reading and its Ctrl+S is not
# overwritten. The save is refused with a word; S keeps these edits beside the document as
# DOC.mine, R reads the document again; then a save goes through.   Usage: editorclash.sh FXSYNC
. "$(dirname "$0")/../e2e/lib.sh"
fxsync=$1
. "$FX_ROOT/scripts/runtime/beside.sh"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
doc=$FX_WORK/doc.rocket out=$FX_WORK/editor.out
printf '<sync rows="64">\n<tracks>\n<track name="a">\n<key row="0" value="1" interpolation="0"/>\n</track>\n</tracks>\n</sync>\n' >"$doc"
said() { fx_until_in "$out" "$1" "$2"; } # LINE SECONDS: the editor said it
keys() { xdotool windowfocus --sync "$window" key --delay 30 "$@"; }

fx_xstart 1024x768
FX_SYNC_PORT=$port "$fxsync" "$doc" >"$out" 2>&1 &
editor=$!
FX_PID=$editor
said "listening on 127.0.0.1:$port" 10
window=$(fx_window_of "$editor") || fx_fail "no editor window"

# This editor's edit, then another editor's save of the same document.
keys 5 5 Return
printf '<sync rows="64">\n<tracks>\n<track name="a">\n<key row="0" value="22" interpolation="0"/>\n</track>\n</tracks>\n</sync>\n' >"$doc.other"
mv "$doc.other" "$doc"
keys ctrl+s
said "changed on disk since it was read" 5
grep -q 'value="22"' "$doc" || fx_fail "the other editor's save was overwritten: $(cat "$doc")"
keys s
said "these edits are saved as $doc.mine" 5
grep -q 'value="55"' "$doc.mine" || fx_fail "DOC.mine does not hold these edits: $(cat "$doc.mine")"
keys ctrl+s
[ "$(grep -c "changed on disk since it was read" "$out")" -ge 2 ] || fx_fail "the second save was not refused"
keys r
said "read again from disk" 5
keys 7 Return ctrl+s
said "saved $doc" 5
grep -q 'value="7"' "$doc" || fx_fail "the save after reading again did not write: $(cat "$doc")"

# Closed from outside with a change not saved: kept aside, and offered at the next start.
keys 8 8 Return
kill -TERM "$editor"
wait "$editor" 2>/dev/null || true
grep -q 'value="88"' "$doc.backup" || fx_fail "the change was not kept aside: $(cat "$out")"
sleep 1.1 # a time of writing later than the document's, on any file system
touch "$doc.backup"
FX_SYNC_PORT=$port "$fxsync" "$doc" >"$out" 2>&1 &
editor=$!
FX_PID=$editor
said "holds changes not saved when an editor was closed" 10
window=$(fx_window_of "$editor") || fx_fail "no editor window"
keys b
said "the backup is open" 5
keys ctrl+s
said "saved $doc" 5
grep -q 'value="88"' "$doc" || fx_fail "the backup was not saved as the document: $(cat "$doc")"
echo "ok"
