#!/usr/bin/env bash
# The browser platform end to end: every effect built for the web, served on this machine, and
# checked in Debian's headless Chromium; the pictures at 2 s compared with the native renderer's.
# The pages are served as web.sh serves them (isolated: every core) and, for the checks of a plain
# static host (one thread), as such a host does.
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
. tools/project.sh
for probe in input datacheck; do
    fx_page_files build-web/tests "$probe" | xargs cp -t out/web/probes/
done
bash tests/e2e/data-expected.sh >"$work/data-expected"
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
port=$(free_port) plain=$(free_port)
python3 tools/serve.py out/web "$port" >/dev/null 2>&1 &
servers=$!
python3 tools/serve.py out/web "$plain" --plain >/dev/null 2>&1 &
servers="$servers $!"
trap 'kill $servers 2>/dev/null || true; rm -rf "$work"' EXIT
for p in $port $plain; do
    for i in $(seq 50); do
        curl -s -o /dev/null "http://127.0.0.1:$p/" && break
        sleep 0.1
    done
done
effects=$(cd out/web && ls *.html | sed 's/\.html$//' | grep -vx index)
FX_PLAIN_URL="http://127.0.0.1:$plain/" node tests/web/check.mjs "http://127.0.0.1:$port/" "$work" $effects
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
