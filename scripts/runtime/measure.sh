# Sourced by the measurements that run programs on a virtual X server for a number of seconds.

# fx_measure SECONDS DEFAULT LEAST TARGET PACKAGES...: the run's seconds (DEFAULT where SECONDS is
# empty) into `seconds`, a whole number of at least LEAST, else exit 2 before anything is
# installed; then the packages, TARGET built in build/, a virtual X server, a work folder `work`,
# and a list `pids` of processes stopped at the end with the server and the folder (after the
# command in fx_measure_more, where one is set).
fx_measure() {
    seconds=${1:-$2}
    [[ "$seconds" =~ ^[0-9]+$ ]] && [ "$seconds" -ge "$3" ] ||
        { echo "SECONDS: a whole number, $3 or more" >&2; exit 2; }
    local target=$4
    shift 4
    . scripts/build/deps.sh
    fx_need "${FX_BUILD_PKGS[@]}" libsdl2-dev xvfb python3 "$@"
    cmake --preset native >/dev/null
    cmake --build build -j"$(nproc)" --target "$target" >/dev/null
    . scripts/runtime/xvfb.sh
    work=$(mktemp -d)
    pids=()
    trap fx_measure_end EXIT
    fx_xstart 1024x768
}

fx_measure_end() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    [ -z "${fx_measure_more:-}" ] || eval "$fx_measure_more" || true
    fx_xstop
    rm -rf "$work"
}

# fx_measure_sound PROBE: after fx_measure, a sound server of our own (scripts/runtime/pulse.sh);
# and where a 64-bit Windows build is at hand (build-win-x86_64, which the test command makes) and
# Wine is installed, its PROBE.exe brought up to date, named in `windows`, and a Wine prefix of our
# own made before anything is timed. Else `windows` is empty.
fx_measure_sound() {
    . scripts/runtime/pulse.sh
    . scripts/runtime/wine.sh
    fx_pulse_server "$work"
    pids+=("$FX_PULSE_PID")
    windows=
    [ -d build-win-x86_64 ] && [ -x "$FX_WINE" ] || return 0
    cmake --build build-win-x86_64 --target "$1" >/dev/null
    windows=build-win-x86_64/tests/$1.exe
    fx_measure_more="$FX_WINESERVER -k"
    fx_wine_prefix_at "$work/prefix"
}
