#!/usr/bin/env bash
# Save to new picture in fxlive.exe (the SDK's, under Wine, building with Debian's MinGW-w64 g++
# through the tests' wrapper, as a Windows user's g++) beside the Linux live host, on copies of
# the same effect, in interleaved rounds on one virtual X server. Each host says, for each swap,
# the time from the source's modification to the end of the pass that drew the new picture.
# Usage: bash scripts/measure/live-windows.sh [ROUNDS]
#        (after bash scripts/test.sh, or the build in build/ and bash scripts/sdk.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/build/usage.sh"
fx_usage "usage: bash scripts/measure/live-windows.sh [ROUNDS]   (after the build and the SDK)" "" "$@"
rounds=${1:-7}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "ROUNDS: a whole number, 1 or more" >&2; exit 2; }
fxlive=$root/build/live/fxlive zip=$root/release/fxframe-sdk.zip
[ -x "$fxlive" ] && [ -f "$zip" ] ||
    { echo "build the project and the SDK first (bash scripts/test.sh)" >&2; exit 2; }
. "$root/scripts/build/xvfb.sh"
. "$root/scripts/build/wine.sh"
work=$(mktemp -d)
pids=()
# The hosts are ended and waited for (not the X server: it goes last, after them).
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
      WINEPREFIX=$work/prefix timeout 20 "$FX_WINESERVER" -k 2>/dev/null || true
      fx_xstop; rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
x86_64-w64-mingw32-gcc -O2 -o "$work/gxx.exe" "$root/tests/sdk/gxx.c"
cp "$root/tests/sdk/gxx.sh" "$work/" && chmod +x "$work/gxx.sh"
mkdir "$work/linux" "$work/windows"
cp "$root/effect/plasma.cpp" "$work/linux/"
cp "$root/effect/plasma.cpp" "$work/windows/"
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
python3 - "$times" <<'PY'
import statistics, sys
pairs = [t.split(":") for t in sys.argv[1].split()]
linux = [float(a) for a, _ in pairs]
windows = [float(b) for _, b in pairs]
print("plasma, median of %d interleaved rounds, save to new picture:" % len(pairs))
print("  Linux host %.0f ms   fxlive.exe under Wine %.0f ms   ratio %.2f (spread %.0f to %.0f ms)" % (
    statistics.median(linux), statistics.median(windows),
    statistics.median(windows) / statistics.median(linux), min(windows), max(windows)))
PY
