# Sourced by the scripts that open the tests' probes as web pages: fx_probe_pages TARGET... builds
# those pages into build-web/tests, and leaves build-web configured as the gallery's command does.
fx_probe_pages() {
    cmake --preset web -DFX_TESTS=ON >/dev/null
    cmake --build --preset web -j"$(nproc)" --target "$@" >/dev/null
    cmake --preset web >/dev/null
}
