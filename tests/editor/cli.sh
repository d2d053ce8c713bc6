#!/usr/bin/env bash
# fxsync refuses what it cannot work with before it opens a window, each with a clear word and
# exit 2 (bad options) or 1 (a document or port it cannot use).   Usage: cli.sh FXSYNC
set -uo pipefail
fxsync=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"
ln -s loop.rocket loop.rocket
mkfifo pipe.rocket
long=$(head -c 5000 /dev/zero | tr '\0' a).rocket
printf '<sync rows="10">\n<tracks>\n<track name="a">\n<key row="1" value="x"/>\n' >bad.rocket
cp bad.rocket stale.rocket && echo half >stale.rocket.partial
python3 -c 'import socket, time; s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(); print(s.getsockname()[1], flush=True); time.sleep(30)' >port.txt &
holder=$!
for _ in $(seq 50); do [ -s port.txt ] && break; sleep 0.1; done
busy=$(cat port.txt)
# CASE | environment | arguments | exit code | words said
while IFS='|' read -r name environment arguments code words; do
    said=$(env -u DISPLAY $environment "$fxsync" $arguments 2>&1 </dev/null)
    rc=$?
    [ "$rc" = "$code" ] || fail "$name: exit $rc, expected $code: $said"
    grep -qF -- "$words" <<<"$said" || fail "$name: \"$said\" does not say \"$words\""
    echo "ok: $name: $(head -n 1 <<<"$said")"
done <<EOF2
port 0|FX_SYNC_PORT=1338|doc.rocket --port 0|2|--port takes a number from 1 to 65535
port too large|FX_SYNC_PORT=1338|doc.rocket --port 65536|2|--port takes a number from 1 to 65535
variable not a number|FX_SYNC_PORT=13x8|doc.rocket|2|FX_SYNC_PORT is not a port
variable empty|FX_SYNC_PORT=|doc.rocket|2|FX_SYNC_PORT is not a port
variable with a zero in front|FX_SYNC_PORT=01338|doc.rocket|2|FX_SYNC_PORT is not a port
port with a sign|FX_SYNC_PORT=1338|doc.rocket --port +2000|2|--port takes a number from 1 to 65535
unknown option|FX_SYNC_PORT=1338|doc.rocket --colour red|2|"--colour" is not understood here
scale out of range|FX_SYNC_PORT=1338|doc.rocket --scale 9|2|--scale takes a number from 1 to 8
no value|FX_SYNC_PORT=1338|doc.rocket --rows-per-beat|2|--rows-per-beat takes a number from 1 to 256
a bad document|FX_SYNC_PORT=1338|bad.rocket|1|bad.rocket:4: the value "x" is not a number
options before the document|FX_SYNC_PORT=1338|--scale 2 --port 2000 bad.rocket|1|bad.rocket:4: the value "x" is not a number
two documents|FX_SYNC_PORT=1338|bad.rocket other.rocket|2|"other.rocket" is not understood here
help anywhere|FX_SYNC_PORT=1338|doc.rocket --port 2000 --help|0|usage: fxsync [DOCUMENT]
a port in use|FX_SYNC_PORT=$busy|doc.rocket|1|port $busy of 127.0.0.1 cannot be listened on
a link that loops|FX_SYNC_PORT=1338|loop.rocket|1|loop.rocket cannot be opened: Too many levels of symbolic links
a name too long|FX_SYNC_PORT=1338|$long|1|cannot be opened: File name too long
a pipe as the document|FX_SYNC_PORT=1338|pipe.rocket|1|pipe.rocket: not a regular file
a device as the document|FX_SYNC_PORT=1338|/dev/zero|1|/dev/zero: not a regular file
a save cut short before|FX_SYNC_PORT=1338|stale.rocket|1|removed stale.rocket.partial
EOF2
kill "$holder" 2>/dev/null
[ ! -e doc.rocket ] || fail "a refused start wrote a document"
[ ! -e stale.rocket.partial ] || fail "a partial file left by a save cut short was kept"
echo ok
