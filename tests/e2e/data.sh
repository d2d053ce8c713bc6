#!/usr/bin/env bash
# The files built into a program are read back byte for byte, by name, with no path and from
# another working folder. Usage: data.sh PROBE
. "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
work=$FX_WORK
cd "$work"
SDL_VIDEODRIVER=dummy timeout 10 "$1" >"$work/said" 2>"$work/stderr" &
pid=$!
for _ in $(seq 50); do
    grep -qx end "$work/said" && break
    sleep 0.1
done
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
bash "$here/data-expected.sh" >"$work/expected"
diff "$work/expected" "$work/said" || { cat "$work/stderr"; echo "FAIL: the data read back differs"; exit 1; }
echo "ok: $(grep -c '^data ' "$work/said") files read back"
