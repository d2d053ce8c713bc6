#!/usr/bin/env bash
# How long a save takes to become a picture in the live host, beside the compiler alone building
# the same library, in interleaved rounds on a virtual X server: the plasma (C++, one stage), then
# a C effect of its size (tests/probes/quick.c: TinyCC's quick stage, then the optimised one). The
# host says, for each swap, the time from the source's modification to the end of the pass that
# drew the new effect's first frame (drawn, presented, flipped). Where the SDK and Wine are there
# (after the test command), the same under Wine follows: scripts/measure/live-windows.sh.
# Usage: bash scripts/measure/live-time.sh [ROUNDS] (after the build in build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/usage.sh"
fx_usage "usage: bash scripts/measure/live-time.sh [ROUNDS]   (after the build in build/)" "" "$@"
rounds=${1:-9}
fxlive=$root/build/live/fxlive
[ -x "$fxlive" ] || { echo "build the project first (bash scripts/test.sh or cmake --build build)" >&2; exit 2; }
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$root/build/CMakeCache.txt")
. "$root/scripts/runtime/xvfb.sh"
work=$(mktemp -d)
host=
# The host is ended, and waited for, before its X server: it cleans up after itself.
stop_host() {
    [ -n "$host" ] || return 0
    kill "$host" 2>/dev/null || true
    wait "$host" 2>/dev/null || true
    host=
}
trap 'stop_host; fx_xstop; rm -rf "$work"' EXIT
mkdir "$work/alone" # edited here, out of the host's sight, then saved over the host's copy
cp "$root/effect/plasma.cpp" "$work/plasma.cpp"
cp "$root/effect/plasma.cpp" "$work/alone/plasma.cpp"
# The parts the host compiles once, here too: the glue and the table of the effect's files.
"$cxx" -std=c++17 -O2 -fPIC -c -I"$root" -o "$work/glue.o" "$root/demo/part.c"
"$cxx" -std=c++17 -O2 -fPIC -c -I"$root" -o "$work/table.o" "$root/build/data/plasma.cpp"
fx_xstart 1024x768
"$fxlive" "$work/plasma.cpp" 2>"$work/log" &
host=$!
swaps() { grep -c "swapped in" "$work/log" || true; }
for i in $(seq 100); do grep -q "save it to swap it in" "$work/log" && break; sleep 0.1; done
sleep 1
times=""
stage_time() { # the time the host said for the last swap of a stage (or of its one stage)
    grep "$1swapped in" "$work/log" | tail -1 | sed 's/.*swapped in \([0-9.]*\) s.*/\1/' |
        awk '{ print $1 * 1000 }'
}
for round in $(seq "$rounds"); do
    # The constant changes each round, so each save is a new build.
    sed -i "s/+ [0-9]*) \& 255/+ $((round * 7 % 200)) ) \& 255/; s/ ) \& 255/) \& 255/" \
        "$work/alone/plasma.cpp"
    start=$(date +%s%N)
    "$cxx" -std=c++17 -O2 -fPIC -shared -Wl,-Bsymbolic -I"$root" -o "$work/alone.so" \
        "$work/alone/plasma.cpp" "$work/glue.o" "$work/table.o"
    end=$(date +%s%N)
    alone=$(((end - start) / 1000000))
    before=$(swaps)
    cp "$work/alone/plasma.cpp" "$work/plasma.cpp" # the save, once the compiler alone is done
    for i in $(seq 100); do [ "$(swaps)" -gt "$before" ] && break; sleep 0.1; done
    [ "$(swaps)" -gt "$before" ] || { echo "no swap: $(tail -3 "$work/log")" >&2; exit 1; }
    live=$(stage_time "")
    times="$times $alone:$live"
done
stop_host

# The C effect: TinyCC alone and the C compiler alone beside the host's two stages.
cp "$root/tests/probes/quick.c" "$work/quick.c"
cp "$root/tests/probes/quick.c" "$work/alone/quick.c"
"$fxlive" "$work/quick.c" 2>"$work/log" &
host=$!
for i in $(seq 100); do grep -q "save it to swap it in" "$work/log" && break; sleep 0.1; done
sleep 1
ctimes=""
ms_since() { echo $((($(date +%s%N) - $1) / 1000000)); }
for round in $(seq "$rounds"); do
    sed -i "s/x \* 0\.0[0-9]*f/x * 0.0$((30 + round % 60))f/" "$work/alone/quick.c"
    start=$(date +%s%N)
    tcc -shared -Wl,-Bsymbolic -I"$root" -o "$work/alone.so" "$work/alone/quick.c" "$root/demo/part.c"
    tcc_alone=$(ms_since "$start")
    start=$(date +%s%N)
    "$cxx" -x c -std=gnu11 -O2 -fPIC -I"$root" "$work/alone/quick.c" -x none -shared \
        -Wl,-Bsymbolic -o "$work/alone.so" "$work/glue.o"
    cc_alone=$(ms_since "$start")
    before=$(grep -c "optimised: swapped in" "$work/log" || true)
    cp "$work/alone/quick.c" "$work/quick.c"
    for i in $(seq 100); do
        [ "$(grep -c "optimised: swapped in" "$work/log" || true)" -gt "$before" ] && break
        sleep 0.1
    done
    [ "$(grep -c "optimised: swapped in" "$work/log" || true)" -gt "$before" ] ||
        { echo "no optimised swap: $(tail -3 "$work/log")" >&2; exit 1; }
    ctimes="$ctimes $tcc_alone:$(stage_time "quick: "):$cc_alone:$(stage_time "optimised: ")"
done
python3 - "$times" "$ctimes" <<'PY'
import statistics, sys
pairs = [t.split(":") for t in sys.argv[1].split()]
alone = [float(a) for a, _ in pairs]
live = [float(l) for _, l in pairs]
extra = [l - a for a, l in zip(alone, live)]
print("plasma, median of %d interleaved rounds:" % len(pairs))
print("  compiler alone %.0f ms   save to new picture %.0f ms   the host's own part %.0f ms"
      " (%.1f frames at 60 Hz; spread %.0f to %.0f ms)" % (
          statistics.median(alone), statistics.median(live), statistics.median(extra),
          statistics.median(extra) / (1000 / 60), min(extra), max(extra)))
rows = [[float(v) for v in t.split(":")] for t in sys.argv[2].split()]
col = lambda i: statistics.median(r[i] for r in rows)
print("a C effect (tests/probes/quick.c), median of %d interleaved rounds:" % len(rows))
print("  TinyCC (its program) alone %.0f ms   quick stage (in memory): save to new picture %.0f ms (%.1f frames at 60 Hz;"
      " spread %.0f to %.0f ms)" % (col(0), col(1), col(1) / (1000 / 60), min(r[1] for r in rows),
                                    max(r[1] for r in rows)))
print("  C compiler -O2 alone %.0f ms   optimised stage: save to new picture %.0f ms" % (col(2), col(3)))
PY
# Under Wine: the SDK's fxlive.exe beside this host, then a C effect's stages there.
stop_host
fx_xstop
if [ -f "$root/release/fxframe-sdk.zip" ] && [ -x /usr/lib/wine/wine64 ]; then
    echo
    bash "$root/scripts/measure/live-windows.sh" "$rounds"
fi
