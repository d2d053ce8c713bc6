#!/usr/bin/env bash
# The live host's sync settings and peers that are no sync editor: a port that is not one ends the
# start with exit 2 and the variable named; a host that cannot be resolved is said; a peer that
# answers the greeting wrongly, or not at all within 3 s, or an editor that turns the host away
# (it serves another demo), is said once and tried again later, while the effect draws on.
# Usage: livesyncbad.sh FXLIVE PROBE.cpp LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1
FX_LOOK=$3
fx_live_copy "$2"

for port in 0 65536 79651 abc "" 14116abc -5 " 80"; do
    rc=0
    FX_SYNC_PORT=$port timeout 10 "$fxlive" "$source" >/dev/null 2>"$FX_WORK/stderr" || rc=$?
    [ "$rc" -eq 2 ] || fx_fail "FX_SYNC_PORT \"$port\": exit $rc, not 2: $(cat "$FX_WORK/stderr")"
    grep -qF "FX_SYNC_PORT \"$port\" is not a port" "$FX_WORK/stderr" ||
        fx_fail "FX_SYNC_PORT \"$port\": $(cat "$FX_WORK/stderr")"
done

# A peer on a free port that answers as given ("" for never), for as long as the test runs.
peer() {
    python3 - "$1" "$FX_WORK/port" <<'PY' &
import socket, sys, time
answer = sys.argv[1].encode()
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(8)
open(sys.argv[2], "w").write(str(server.getsockname()[1]))
kept = []
while True:
    connection, _ = server.accept()
    kept.append(connection)
    if answer == b"CLOSE": # an editor that serves another demo
        connection.close()
    elif answer:
        connection.recv(19)
        connection.sendall(answer)
PY
    for _ in $(seq 50); do [ -s "$FX_WORK/port" ] && break; sleep 0.1; done
}

said_once() { # TEXT SECONDS: said within the time, and once only
    local i
    for i in $(seq $(($2 * 10))); do
        grep -qF "$1" "$FX_WORK/stderr" && break
        sleep 0.1
    done
    sleep 2.5 # the host tries again meanwhile
    [ "$(grep -cF "$1" "$FX_WORK/stderr")" -eq 1 ] ||
        fx_fail "not said once: $1: $(cat "$FX_WORK/stderr")"
}

fx_xstart 1024x768
FX_SYNC_HOST=no.such.host.invalid fx_launch "$fxlive" --join "$source"
grep -qF 'FX_SYNC_HOST "no.such.host.invalid" cannot be resolved' "$FX_WORK/stderr" ||
    fx_fail "the host name was not said: $(cat "$FX_WORK/stderr")"
kill "$FX_PID"
fx_wait_end 5

while IFS='|' read -r answer text; do
    rm -f "$FX_WORK/port"
    peer "$answer"
    FX_SYNC_PORT=$(cat "$FX_WORK/port") fx_launch "$fxlive" --join "$source"
    said_once "$text at 127.0.0.1:$(cat "$FX_WORK/port")" 10
    kill -0 "$FX_PID" || fx_fail "the host ended: $(cat "$FX_WORK/stderr")"
    xdotool key Escape
    fx_wait_end 5
    [ "$FX_RC" -eq 0 ] || fx_fail "exit $FX_RC after Esc"
    kill %% 2>/dev/null || true
done <<'CASES'
hello, wrong!|not a sync editor (its greeting was wrong)
|not a sync editor (no greeting within 3 s)
CLOSE|turned away at the greeting: the editor serves another demo, one at a time
CASES
echo ok
