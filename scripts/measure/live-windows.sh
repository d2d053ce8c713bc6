#!/usr/bin/env bash
# Save to new picture in fxlive.exe (the SDK's, under Wine, building with Debian's MinGW-w64 g++
# through the tests' wrapper, as a Windows user's g++) beside the Linux live host, on copies of
# the same effect, in interleaved rounds on one virtual X server. Each host says, for each swap,
# the time from the source's modification to the end of the pass that drew the new picture. Then
# a C effect (tests/probes/quick.c) in fxlive.exe: its quick stage (the SDK's TinyCC) and its
# optimised one (the g++), beside TinyCC alone and the g++ alone building its library.
# Usage: bash scripts/measure/live-windows.sh [ROUNDS]
#        (after bash scripts/test.sh, or the build in build/ and bash scripts/sdk.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/usage.sh"
fx_usage "usage: bash scripts/measure/live-windows.sh [ROUNDS]   (after the build and the SDK)" "" "$@"
rounds=${1:-7}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "ROUNDS: a whole number, 1 or more" >&2; exit 2; }
fxlive=$root/build/live/fxlive zip=$root/release/fxframe-sdk.zip
[ -x "$fxlive" ] && [ -f "$zip" ] ||
    { echo "build the project and the SDK first (bash scripts/test.sh)" >&2; exit 2; }
. "$root/scripts/runtime/xvfb.sh"
. "$root/scripts/runtime/wine.sh"
work=$(mktemp -d)
pids=()
# The hosts are ended and waited for (not the X server: it goes last, after them).
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
      WINEPREFIX=$work/prefix timeout 20 "$FX_WINESERVER" -k 2>/dev/null || true
      fx_xstop; rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
x86_64-w64-mingw32-gcc -O2 -o "$work/gxx.exe" "$root/tests/sdk/gxx.c"
cp "$root/tests/sdk/gxx.sh" "$work/" && chmod +x "$work/gxx.sh"
mkdir "$work/linux" "$work/windows" "$work/quick" "$work/alone"
cp "$root/effect/plasma.cpp" "$work/linux/"
cp "$root/effect/plasma.cpp" "$work/windows/"
cp "$root/tests/probes/quick.c" "$work/quick/"
cp "$root/tests/probes/quick.c" "$work/alone/"
fx_xstart 1024x768
fx_wine_prefix_at "$work/prefix" || { echo "no Wine prefix could be made" >&2; exit 1; }
"$fxlive" "$work/linux/plasma.cpp" 2>"$work/linux.log" &
pids+=($!)
"$FX_WINE" "$work/fxframe-sdk/bin/fxlive.exe" --compiler "Z:${work//\//\\}\\gxx.exe" \
    "Z:${work//\//\\}\\windows\\plasma.cpp" 2>"$work/windows.log" &
pids+=($!)
for side in linux windows; do
    for i in $(seq 300); do grep -q "save it to swap it in" "$work/$side.log" && break; sleep 0.1; done
    grep -q "save it to swap it in" "$work/$side.log" || { cat "$work/$side.log" >&2; exit 1; }
done
sleep 2
swaps() { grep -c "swapped in" "$work/$1.log" || true; }
save() { # SIDE ROUND: a new constant, saved; the time the host said
    local before
    before=$(swaps "$1")
    sed -i "s/+ [0-9]*) \& 255/+ $(($2 * 7 % 200))) \& 255/" "$work/$1/plasma.cpp"
    for i in $(seq 300); do [ "$(swaps "$1")" -gt "$before" ] && break; sleep 0.1; done
    [ "$(swaps "$1")" -gt "$before" ] || { echo "no swap: $(tail -3 "$work/$1.log")" >&2; exit 1; }
    grep "swapped in" "$work/$1.log" | tail -1 | tr -d '\r' | awk '{ print $4 * 1000 }'
}
times=""
for round in $(seq "$rounds"); do
    times="$times $(save linux "$round"):$(save windows "$round")"
done
# The C effect alone in its host: both plasma hosts ended first.
for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
pids=()
win() { echo "Z:${1//\//\\}"; }
sdk=$work/fxframe-sdk
"$FX_WINE" "$sdk/bin/fxlive.exe" --compiler "$(win "$work/gxx.exe")" "$(win "$work/quick/quick.c")" \
    2>"$work/quick.log" &
pids+=($!)
for i in $(seq 600); do grep -q "save it to swap it in" "$work/quick.log" && break; sleep 0.1; done
grep -q "save it to swap it in" "$work/quick.log" || { cat "$work/quick.log" >&2; exit 1; }
sleep 2
ms_since() { echo $((($(date +%s%N) - $1) / 1000000)); }
stage() { grep "$1: swapped in" "$work/quick.log" | tail -1 | tr -d '\r' | awk '{ print $5 * 1000 }'; }
ctimes=""
for round in $(seq "$rounds"); do
    sed -i "s/x \* 0\.0[0-9]*f/x * 0.0$((30 + round % 60))f/" "$work/alone/quick.c"
    start=$(date +%s%N)
    "$FX_WINE" "$sdk/tcc/tcc.exe" -shared "$(win "$sdk/lib/fxlive.def")" -I"$(win "$sdk")" \
        -I"$(win "$sdk/cmake/include")" -o "$(win "$work/alone/quick.dll")" "$(win "$work/alone/quick.c")" \
        "$(win "$sdk/cmake/include/demo/part.c")"
    tcc_alone=$(ms_since "$start")
    start=$(date +%s%N)
    "$FX_WINE" "$work/gxx.exe" -x c -std=gnu11 -O2 -I"$(win "$sdk")" -I"$(win "$sdk/cmake/include")" \
        "$(win "$work/alone/quick.c")" \
        -x none -shared -static -static-libgcc -o "$(win "$work/alone/quick.dll")" \
        "$(win "$sdk/cmake/include/demo/part.c")" "$(win "$sdk/lib/x86_64/libfxlive.a")"
    gxx_alone=$(ms_since "$start")
    before=$(grep -c "optimised: swapped in" "$work/quick.log" || true)
    cp "$work/alone/quick.c" "$work/quick/quick.c"
    for i in $(seq 600); do
        [ "$(grep -c "optimised: swapped in" "$work/quick.log" || true)" -gt "$before" ] && break
        sleep 0.1
    done
    [ "$(grep -c "optimised: swapped in" "$work/quick.log" || true)" -gt "$before" ] ||
        { echo "no optimised swap: $(tail -3 "$work/quick.log")" >&2; exit 1; }
    ctimes="$ctimes $tcc_alone:$(stage quick):$gxx_alone:$(stage optimised)"
done
python3 - "$times" "$ctimes" <<'PY'
import statistics, sys
pairs = [t.split(":") for t in sys.argv[1].split()]
linux = [float(a) for a, _ in pairs]
windows = [float(b) for _, b in pairs]
print("plasma, median of %d interleaved rounds, save to new picture:" % len(pairs))
print("  Linux host %.0f ms   fxlive.exe under Wine %.0f ms   ratio %.2f (spread %.0f to %.0f ms)" % (
    statistics.median(linux), statistics.median(windows),
    statistics.median(windows) / statistics.median(linux), min(windows), max(windows)))
rows = [[float(v) for v in t.split(":")] for t in sys.argv[2].split()]
col = lambda i: statistics.median(r[i] for r in rows)
print("a C effect (tests/probes/quick.c) in fxlive.exe under Wine, median of %d interleaved rounds:" % len(rows))
print("  tcc.exe alone %.0f ms   quick stage: save to new picture %.0f ms" % (col(0), col(1)))
print("  g++ -O2 alone %.0f ms   optimised stage: save to new picture %.0f ms" % (col(2), col(3)))
PY
