#!/usr/bin/env bash
# Builds everything and runs every test: the core's and the SDL provider's suites (plain, under
# the sanitizers, and for 32-bit x86 and ARM64 under qemu-user), the Windows builds, and the
# end-to-end tests of the real programs on a virtual X server, natively and under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/usage.sh
fx_usage "usage: bash scripts/test.sh   (builds everything and runs every test)" "" "$@"
# Each stage's time, said at the end (however it ends): where a run's minutes went.
stage_names=() stage_times=() stage_now="" stage_start=$(date +%s)
stage() {
    local now
    now=$(date +%s)
    [ -z "$stage_now" ] || { stage_names+=("$stage_now"); stage_times+=($((now - stage_start))); }
    stage_now=$1 stage_start=$now
    [ -z "$1" ] || echo "== $1"
}
stage_report() {
    local status=$? i total=0
    stage ""
    echo "== time by stage"
    for i in "${!stage_names[@]}"; do
        printf '%5d s  %s\n' "${stage_times[$i]}" "${stage_names[$i]}"
        total=$((total + stage_times[i]))
    done
    printf '%5d s  in all (%d min)%s\n' "$total" $(((total + 30) / 60)) \
        "$([ "$status" -eq 0 ] || echo ", ended by a failure")"
}
trap stage_report EXIT
stage "packages"
. scripts/build/deps.sh
fx_need "${FX_BUILD_PKGS[@]}" "${FX_LIVE_PKGS[@]}" libsdl2-dev xvfb xdotool x11-apps \
    imagemagick python3
# The recorder and its tests: FFmpeg's libraries, and its tools to read the files back.
fx_need "${FX_RECORD_PKGS[@]}" ffmpeg ||
    echo "SKIPPED: the recorder's video formats and their tests: FFmpeg could not be installed"
# The clock against the sound heard: a PulseAudio server of the test's own and its client library.
fx_need pulseaudio pulseaudio-utils libpulse-dev ||
    echo "SKIPPED: the test of the picture against the sound heard: PulseAudio could not be installed"
jobs=$(nproc)

# The Windows programs, 32 and 64 bits, from the same core; the 64-bit one is then run under Wine.
windows_build="" windows_sdk=""
stage "the Windows builds and the SDK"
if fx_need g++-mingw-w64-i686 g++-mingw-w64-x86-64; then
    . tools/project.sh
    fx_project
    for arch in i686 x86_64; do
        fx_build "$arch"
    done
    # The SDK for Windows users, made of those builds and tested unpacked.
    bash scripts/sdk.sh
    if fx_need wine wine64 fonts-wine unzip && /usr/lib/wine/wine64 --version >/dev/null 2>&1; then
        windows_build=$PWD/build-win-x86_64
        windows_sdk=$PWD/release/fxframe-sdk.zip
    else
        echo "SKIPPED: the tests under Wine, because Debian's wine64 could not be installed or run"
    fi
else
    echo "SKIPPED: the Windows builds and the tests under Wine, because the MinGW-w64 cross" \
        "compilers could not be installed"
fi

# The browser platform: emscripten and Chromium are large, so they are installed for this alone.
stage "the browser platform's tools"
# Node.js and npm only where there are none: a Node.js of another origin carries its own npm,
# which Debian's npm package would conflict with.
node_ok=true
command -v node >/dev/null && command -v npm >/dev/null || fx_need nodejs npm || node_ok=false
if $node_ok && fx_need emscripten chromium curl && command -v em++ >/dev/null &&
    command -v chromium >/dev/null; then
    web=ON
    # libopenmpt for the browser, built once into this machine's cache before the tests, so that
    # the first browser test's time limit is not spent on it.
    bash scripts/build/openmpt.sh emscripten >/dev/null
else
    web=OFF
    echo "SKIPPED: the browser platform's tests, because emscripten or Chromium could not be installed"
fi

stage "the build"
cmake --preset native -DFX_WINDOWS_BUILD="$windows_build" -DFX_WINDOWS_SDK="$windows_sdk" \
    -DFX_WEB_TESTS="$web" >/dev/null
cmake --build build -j"$jobs"
stage "unit and end-to-end tests"
ctest --test-dir build -j"$jobs" --output-on-failure

# The Debian package, made of the builds above, installed and used from a user's own folder.
stage "the Debian package, installed and used from a folder of a user's"
if [ -n "$windows_build" ] && [ "$web" = ON ] && fx_need lintian unzip; then
    bash scripts/package.sh
    bash tests/package/test.sh release/fxframe_*_amd64.deb build/tests/look
else
    echo "SKIPPED: the package's test, which needs the Windows builds, Wine and the browser's tools"
fi

# The core on other processors, cross built and run under qemu-user: 32-bit x86 (the Windows
# target's width) and ARM64; the unit tests, and every effect's pictures against the references.
stage "32-bit x86 and ARM64 under qemu-user"
for arch in i686:i386 aarch64:arm64; do
    gnu=${arch%:*} deb=${arch#*:}
    if fx_need_cross "$deb" "$gnu"; then
        cmake --preset "linux-$gnu" -DFX_TABLE="$PWD/build/live/fxtable" >/dev/null
        cmake --build "build-$gnu" -j"$jobs" --target tested_programs
        ctest --test-dir "build-$gnu" -j"$jobs" --output-on-failure
    else
        echo "SKIPPED: the tests on $gnu under qemu-user: its cross compiler or libraries could" \
            "not be installed"
    fi
done

stage "the build under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize >/dev/null
cmake --build build-san -j"$jobs"
stage "unit tests and whole runs of the real programs under the sanitizers"
ctest --test-dir build-san -j"$jobs" --output-on-failure -LE e2e
ctest --test-dir build-san -j"$jobs" --output-on-failure -L sanitized
