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
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$(nproc)" --target "$target" >/dev/null
    . scripts/build/xvfb.sh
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
