# Sourced by the scripts that open the tests' probes as web pages: fx_probe_pages TARGET... builds
# those pages into build-web/tests, and leaves build-web configured as the gallery's command does.
fx_probe_pages() {
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S . -B build-web -DFX_TESTS=ON >/dev/null
    cmake --build build-web -j"$(nproc)" --target "$@" >/dev/null
    emcmake cmake -S . -B build-web -DFX_TESTS=OFF >/dev/null
}
