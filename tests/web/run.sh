#!/usr/bin/env bash
# The browser platform end to end: every effect built for the web, served on this machine, and
# checked in Debian's headless Chromium; the pictures at 2 s compared with the native renderer's.
# Usage: run.sh NATIVE_BUILD_DIR
set -euo pipefail
native=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
bash scripts/web.sh --build
(cd tests/web && npm install --no-audit --no-fund --no-package-lock --silent)
work=$(mktemp -d)
# The probes of the tests (input, files built in) as pages too, beside the gallery's.
. scripts/build/probe-pages.sh
fx_probe_pages input datacheck
mkdir -p out/web/probes
for probe in input datacheck; do
    cp "build-web/tests/$probe.html" "build-web/tests/$probe.js" "build-web/tests/$probe.wasm" \
        out/web/probes/
done
bash tests/e2e/data-expected.sh >"$work/data-expected"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory out/web >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT
for i in $(seq 50); do
    curl -s -o /dev/null "http://127.0.0.1:$port/" && break
    sleep 0.1
done
effects=$(cd out/web && ls *.wasm | sed 's/\.wasm$//')
node tests/web/check.mjs "http://127.0.0.1:$port/" "$work" $effects
rm -rf out/web/probes
echo "page weight:"
for e in $effects; do
    echo "  $e: $(stat -c %s "out/web/$e.wasm") bytes of .wasm, $(stat -c %s "out/web/$e.js") of .js"
done
# Where the effect's arithmetic is the same on both (integers, or the same libm calls), the
# browser's picture is the native one, pixel for pixel. The beat's is too while the browser has
# not started its sound, but a browser may start it without a click, and the music then runs on
# from 2 s.
status=0
for e in $effects; do
    "$native/${e}_render" --out "$work/$e-native.png" 2
    d=$(compare -metric AE "$work/$e-native.png" "$work/$e-2.png" null: 2>&1 || true)
    echo "  $e at 2 s: $d pixels differ from the native renderer's picture"
    case $e in
    sample | plasma | fire | tunnel) [ "$d" = 0 ] || status=1 ;;
    esac
done
exit $status
