#!/usr/bin/env bash
# The README's "Your own effect" example, taken from README.md itself, added to a copy of this
# tree as a user would add it, built, and run without a display. A user's effect shows its
# warnings but is never failed by them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first block of the given language in the README's "Your own effect" section.
block() {
    awk -v lang="$1" '
        /^## / { inside = ($0 == "## Your own effect") }
        inside && !done && $0 == "```" lang { taking = 1; next }
        taking && $0 == "```" { taking = 0; done = 1 }
        taking { print }' "$root/README.md"
}

(cd "$root" && git ls-files -co --exclude-standard -z | xargs -0 tar cf - 2>/dev/null) |
    (cd "$work" && tar xf -)
block cpp >"$work/effect/myeffect.cpp"
line=$(block cmake)
[ -s "$work/effect/myeffect.cpp" ] || { echo "FAIL: no cpp example in the README"; exit 1; }
[ -n "$line" ] || { echo "FAIL: no cmake line in the README"; exit 1; }
echo "$line" >>"$work/CMakeLists.txt"
echo "the example:"; cat "$work/effect/myeffect.cpp"; echo "$line"

cmake -S "$work" -B "$work/build" -DFX_TESTS=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
target=$(sed -n 's/^add_effect(\([A-Za-z0-9_]*\) .*/\1/p' <<<"$line")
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
