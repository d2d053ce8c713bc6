#!/usr/bin/env bash
# Builds every effect for the browser into one folder with a gallery page, and serves it:
#   bash scripts/web.sh            builds out/web/ and serves it on http://127.0.0.1:8000/
#   bash scripts/web.sh --build    builds only
# The folder is static files: copy it to any web host as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build/usage.sh
fx_usage "usage: bash scripts/web.sh [--build]   (builds out/web/ and serves it on http://127.0.0.1:8000/; --build only builds)" "--build" "$@"
. scripts/build/deps.sh
fx_need cmake make emscripten python3
export NODE_PATH=/usr/share/nodejs # where Debian's emscripten finds its node modules
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DFX_TESTS=OFF >build-web.log 2>&1 ||
    { cat build-web.log; exit 1; }
cmake --build build-web -j"$(nproc)" >/dev/null
out=out/web
rm -rf "$out"
mkdir -p "$out"
items=""
for page in build-web/*.html; do
    name=$(basename "$page" .html)
    cp "build-web/$name.html" "build-web/$name.js" "build-web/$name.wasm" "$out/"
    picture=""
    if [ -f "tests/reference/$name-2.png" ]; then
        cp "tests/reference/$name-2.png" "$out/$name.png"
        picture="<img src=\"$name.png\" alt=\"$name\" width=\"320\" height=\"240\">"
    fi
    items="$items<li><a href=\"$name.html\">$picture<span>$name</span></a></li>"
done
cat >"$out/index.html" <<PAGE
<!doctype html>
<html lang="en"><head><meta charset="utf-8"><link rel="icon" href="data:,"><title>fxframe effects</title>
<style>
  body { background: #000; color: #ddd; font: 16px sans-serif; margin: 2em; }
  ul { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: 1.5em; }
  a { color: #ddd; text-decoration: none; display: flex; flex-direction: column; gap: .4em; }
  img { image-rendering: pixelated; border: 1px solid #333; }
</style></head>
<body><h1>fxframe effects</h1><p>Click one to run it live. In an effect: click or F for full
screen, Esc to leave it, Space for the frame rate.</p><ul>$items</ul></body></html>
PAGE
echo "built: $out/ ($(ls "$out"/*.html | wc -l) pages)"
[ "${1:-}" = --build ] && exit 0
echo "serving $out/ on http://127.0.0.1:8000/ (Ctrl+C stops)"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$out"
