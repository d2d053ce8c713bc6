#!/usr/bin/env bash
# The tree's effects and demos as web pages (tools/fxweb, as the package installs it), with
# emscripten installed first:
#   bash scripts/web.sh [NAME...] [--port N]   builds out/web/ and serves it on http://127.0.0.1:8000/
#   bash scripts/web.sh --build [NAME...]      builds only
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/usage.sh
fx_usage "usage: bash scripts/web.sh $(tools/fxweb --help | head -1 | sed 's/^usage: fxweb //')
$(tools/fxweb --help | tail -n +2)" "--build --port" "$@"
exec tools/fxweb "$@"
