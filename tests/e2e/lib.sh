# Sourced by the end-to-end tests: a virtual X server of the test's own, the program under test
# started on it, and looks at the screen. Every test stops what it started, by process id.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
FX_ROOT=$(cd "$here/../.." && pwd)
. "$here/../../scripts/runtime/xvfb.sh"

fx_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

FX_WORK=$(mktemp -d)
FX_PID=
FX_WINEPREFIX=
fx_cleanup() {
    [ -z "$FX_PID" ] || fx_kill_child KILL "$FX_PID"
    [ -z "$FX_WINEPREFIX" ] || WINEPREFIX=$FX_WINEPREFIX timeout 20 "$FX_WINESERVER" -k 2>/dev/null || true
    fx_xstop
    for p in $(jobs -p); do fx_kill_child KILL "$p"; done
    rm -rf "$FX_WORK"
}
trap fx_cleanup EXIT

# Screenshot as binary PPM, the format the look tool reads. xwd walks the window tree and fails
# when a window goes away under it (one being created or closed), so it is tried again.
fx_ppm() {
    local i
    for i in 1 2 3 4 5; do
        fx_shot "ppm:$1" 2>"$FX_WORK/shot.err" && return 0
        sleep 0.1
    done
    cat "$FX_WORK/shot.err" >&2
    return 1
}

# Starts the program on the virtual screen and waits until something is lit on it: 10 s, or 60 s
# for the live host, which shows nothing before its first build of the effect, a compile that a
# machine busy with other tests (and a host under the sanitizers) can take long over.
# Under Wine, now and then on a busy machine, the desktop's process (explorer.exe) is not up in
# time for the program's first window: Wine says so ("The explorer process failed to start",
# scripts/runtime/wine.sh has it said), and every window of that wineserver fails from then on.
# That is said, the server stopped, and the program started once more.
fx_launch() {
    local limit=10 again=1
    case "$*" in *fxlive*) limit=60 ;; esac
    until fx_launch_once "$limit" "$@"; do
        [ -n "$FX_START_RC" ] || fx_nothing_lit "$limit"
        if [ -n "$again" ] && grep -q "explorer process failed to start" "$FX_WORK/stderr"; then
            again=
            echo "note: Wine's desktop did not come up; the program is started again:" \
                "$(cat "$FX_WORK/stdout" "$FX_WORK/stderr")"
            timeout 20 "$FX_WINESERVER" -k 2>/dev/null || true
            continue
        fi
        fx_fail "the program ended at start (exit $FX_START_RC):" \
            "$(cat "$FX_WORK/stdout" "$FX_WORK/stderr")"
    done
}

fx_nothing_lit() { # LIMIT
    local x="the test's X server $DISPLAY answers"
    fx_xalive || x="the test's X server $DISPLAY (process $FX_XVFB_PID) is gone or does not answer"
    fx_fail "nothing appeared on the screen within $1 s ($x): $(cat "$FX_WORK/stderr")"
}

# fx_launch_once LIMIT PROGRAM...: true once something is lit. Else FX_START_RC is the exit code
# where the program ended, empty where it still runs.
fx_launch_once() {
    local end=$((SECONDS + $1))
    shift
    FX_START_RC=
    "$@" >"$FX_WORK/stdout" 2>"$FX_WORK/stderr" &
    FX_PID=$!
    while [ "$SECONDS" -lt "$end" ]; do
        sleep 0.2
        if ! kill -0 "$FX_PID" 2>/dev/null; then
            FX_START_RC=0
            wait "$FX_PID" || FX_START_RC=$?
            FX_PID=
            return 1
        fi
        fx_ppm "$FX_WORK/first.ppm"
        [ "$("$FX_LOOK" lit "$FX_WORK/first.ppm")" -gt 0 ] && return 0
    done
    return 1
}

# Waits up to the given seconds for the program to end; its exit code goes to FX_RC.
fx_wait_end() {
    local tenths=$(($1 * 10)) i
    for i in $(seq "$tenths"); do
        kill -0 "$FX_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$FX_PID" 2>/dev/null && fx_fail "still running after $1 s"
    FX_RC=0
    wait "$FX_PID" || FX_RC=$?
    FX_PID=
}

# The process' CPU time so far, in clock ticks (user and system).
fx_cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# The windows shown on the test's X server, with their names and places, for a failure's message.
fx_xwindows() {
    local w
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        echo "window $w \"$(xdotool getwindowname "$w" 2>/dev/null)\":" \
            "$(xdotool getwindowgeometry "$w" 2>/dev/null | tr -s '\n ' ' ')"
    done
}

# Takes screenshots until the check, given each one's file, passes; false after that many seconds.
fx_until_screen() {
    local seconds=$1 i
    shift
    for i in $(seq $((seconds * 5))); do
        fx_ppm "$FX_WORK/shot.ppm"
        "$@" "$FX_WORK/shot.ppm" && return 0
        sleep 0.2
    done
    "$@" "$FX_WORK/shot.ppm" # once more, to show why it failed
    [ -z "${FX_LOOK:-}" ] || echo "on the screen: $("$FX_LOOK" where "$FX_WORK/shot.ppm")"
    fx_xwindows
    return 1
}

# fx_until_in FILE TEXT SECONDS: waits until FILE holds TEXT; fails, showing FILE, after that long.
fx_until_in() {
    local i
    for i in $(seq $(($3 * 10))); do
        grep -qF -- "$2" "$1" && return 0
        sleep 0.1
    done
    fx_fail "never said \"$2\": $(cat "$1")"
}

# The live tests: a copy of an effect's source in the test's folder, edited while the host runs
# it. Sets source.
fx_live_copy() {
    source=$FX_WORK/$(basename "$1")
    cp "$1" "$source"
}

# How many times the live host has said that it swapped a new effect in.
fx_swaps() { grep -c "swapped in" "$FX_WORK/stderr" || true; }

# Waits up to the given seconds (10 unless given) for the live host to have swapped in at least
# that many effects.
fx_until_swaps() {
    local i
    for i in $(seq $((${2:-10} * 10))); do
        [ "$(fx_swaps)" -ge "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
