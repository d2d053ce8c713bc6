#!/usr/bin/env bash
# Builds effects and demos for the browser into one folder with a gallery page, and serves it:
#   bash scripts/web.sh [NAME...] [--port N]   builds out/web/ (every effect and demo, or those
#                                              named) and serves it on http://127.0.0.1:8000/
#   bash scripts/web.sh --build [NAME...]      builds only
# The folder is static files: copy it to any web host as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build/usage.sh
usage="usage: bash scripts/web.sh [NAME...] [--port N] [--build]
  builds out/web/ with the effects and demos named (all unless named) and serves it on
  http://127.0.0.1:8000/ (--port another port; --build only builds)"
fx_usage "$usage" "--build --port" "$@"
build_only=false port=8000 names=()
while [ $# -gt 0 ]; do
    case $1 in
    --build) build_only=true ;;
    --port)
        [[ "${2:-}" =~ ^[1-9][0-9]{0,4}$ ]] && [ "$2" -le 65535 ] ||
            { echo "--port wants a port number from 1 to 65535" >&2; echo "$usage" >&2; exit 2; }
        port=$2
        shift
        ;;
    *) names+=("$1") ;;
    esac
    shift
done
. scripts/build/deps.sh
fx_need cmake make emscripten python3
# The port tried before the long build, not found taken after it.
$build_only || python3 -c 'import socket, sys
s = socket.socket()
try:
    s.bind(("127.0.0.1", int(sys.argv[1])))
except OSError as e:
    sys.exit("port %s is in use (%s): another --port, or stop what listens there" % (sys.argv[1], e.strerror))' "$port" ||
    exit 1
export NODE_PATH=/usr/share/nodejs # where Debian's emscripten finds its node modules
echo "configuring the browser build (build-web/; log in build-web.log)"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DFX_TESTS=OFF >build-web.log 2>&1 ||
    { cat build-web.log; exit 1; }
if [ ${#names[@]} -eq 0 ]; then
    echo "building every effect and demo for the browser (the first time, for their modules, libopenmpt too: minutes)"
    cmake --build build-web -j"$(nproc)" >>build-web.log 2>&1 || { tail -30 build-web.log; exit 1; }
    for js in build-web/*.js; do
        names+=("$(basename "$js" .js)")
    done
else
    for name in "${names[@]}"; do
        [ -f "build-web/$name.html" ] ||
            { echo "no effect or demo named \"$name\" (add_effect or add_demo in CMakeLists.txt)" >&2; exit 2; }
    done
    echo "building for the browser: ${names[*]}"
    cmake --build build-web -j"$(nproc)" --target "${names[@]}" >>build-web.log 2>&1 ||
        { tail -30 build-web.log; exit 1; }
fi
out=out/web
rm -rf "$out"
mkdir -p "$out"
demos=" $(cat build-web/demos.list 2>/dev/null) "
items=""
for name in "${names[@]}"; do
    [ -f "build-web/$name.wasm" ] || continue # a page made by a configure that built no program
    cp "build-web/$name.html" "build-web/$name.js" "build-web/$name.wasm" "$out/"
    picture=""
    if [ -f "tests/reference/$name-2.png" ]; then
        cp "tests/reference/$name-2.png" "$out/$name.png"
        picture="<img src=\"$name.png\" alt=\"$name\" width=\"320\" height=\"240\">"
    fi
    kind=""
    [[ "$demos" == *" $name "* ]] && kind=" <em>(demo)</em>"
    items="$items<li><a href=\"$name.html\">$picture<span>$name$kind</span></a></li>"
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
<body><h1>fxframe effects and demos</h1><p>Click one to run it live. In an effect: click or F for
full screen, Esc to leave it, Space for the frame rate.</p><ul>$items</ul></body></html>
PAGE
echo "built: $out/ ($(ls "$out"/*.wasm | wc -l) pages)"
$build_only && exit 0
echo "serving $out/ on http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
