#!/usr/bin/env bash
# The documented examples, taken from README.md and docs/data.md themselves, added to a copy of
# this tree as a user would add them (the add_effect line at the end of CMakeLists.txt), built,
# and run without a display. "own": the first example; a user's effect shows its warnings but is
# never failed by them. "data": the example with a picture, run by the run command, then without
# its data.
. "$(dirname "$0")/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
case_name=${1:-own}
page=README.md section="## Your own effect"
[ "$case_name" = data ] && page=docs/data.md section="# Pictures, data and input"
work=$FX_WORK

# The first block of the given language in the page's section.
block() {
    awk -v lang="$1" -v section="$section" '
        /^#+ / { inside = ($0 == section) }
        inside && !done && $0 == "```" lang { taking = 1; next }
        taking && $0 == "```" { taking = 0; done = 1 }
        taking { print }' "$root/$page"
}

(cd "$root" && git ls-files -co --exclude-standard -z | xargs -0 tar cf - 2>/dev/null) |
    (cd "$work" && tar xf -)
line=$(block cmake)
[ -n "$line" ] || { echo "FAIL: no cmake line in $page"; exit 1; }
source_file=$(sed -n 's/^add_effect([A-Za-z0-9_]* \([^ )]*\).*/\1/p' <<<"$line")
block cpp >"$work/$source_file"
[ -s "$work/$source_file" ] || { echo "FAIL: no cpp example in $page"; exit 1; }
echo "$line" >>"$work/CMakeLists.txt"
echo "the example:"; cat "$work/$source_file"; echo "$line"
target=$(sed -n 's/^add_effect(\([A-Za-z0-9_]*\) .*/\1/p' <<<"$line")

if [ "$case_name" = data ]; then
    # The tests find it, though its line stands after them.
    cmake -S "$work" -B "$work/tests-build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
    listed=$(ctest --test-dir "$work/tests-build" -N 2>&1 || true) # unbuilt programs are named
    grep -q "reference\.$target\$" <<<"$listed" ||
        { echo "FAIL: the tests do not find the effect added at the end"; exit 1; }
    # The run command: a display of its own, a screenshot with the picture in it.
    out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY bash scripts/run.sh "$target" 2>&1) ||
        { echo "$out"; echo "FAIL: the run command failed"; exit 1; }
    grep -q "^screenshot: " <<<"$out" || { echo "$out"; echo "FAIL: no screenshot"; exit 1; }
    # Without its data: the program's own reason and exit code, no screenshot.
    sed -i "s|^add_effect($target \([^ )]*\) DATA .*)|add_effect($target \1)|" "$work/CMakeLists.txt"
    rc=0
    out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY bash scripts/run.sh "$target" 2>&1) || rc=$?
    echo "$out" | tail -n 5
    [ "$rc" -eq 1 ] || { echo "FAIL: exit code $rc without the data, not 1"; exit 1; }
    grep -q 'VIS_Init: picture "effect/zoomer/texture.pcx": no data of that name' <<<"$out" ||
        { echo "FAIL: the reason was not said"; exit 1; }
    grep -q "^screenshot: " <<<"$out" && { echo "FAIL: a screenshot of a failed start"; exit 1; }
    echo "ok: the README's data example builds, runs, and says why it cannot start without its data"
    exit 0
fi

cmake -S "$work" -B "$work/build" -DFX_TESTS=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
if ! cmake --build "$work/build" -j"$(nproc)" --target "$target" >"$work/build.log" 2>&1; then
    cat "$work/build.log"
    echo "FAIL: the README's example does not build"
    exit 1
fi
grep -q "warning: unused parameter" "$work/build.log" ||
    { cat "$work/build.log"; echo "FAIL: the user was not shown the example's warnings"; exit 1; }

# Running, it is ended as a user ends it from outside; it must close cleanly.
SDL_VIDEODRIVER=dummy "$work/build/$target" &
pid=$!
sleep 1
kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; echo "FAIL: the example ended at start"; exit 1; }
kill -TERM "$pid"
rc=0
timeout 5 tail --pid="$pid" -f /dev/null || { kill -9 "$pid"; echo "FAIL: it did not end"; exit 1; }
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: exit code $rc"; exit 1; }
echo "ok: the README's example builds, shows its warnings and runs"
