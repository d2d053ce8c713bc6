# Sourced by the scripts that build a library or a tool from Debian's source once into this
# machine's cache (~/.cache/fxframe unless FX_CACHE says).

# fx_cache_prefix NAME: the cache's folder for NAME.
fx_cache_prefix() { echo "${FX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/fxframe}/build/$1"; }

# fx_cache_lock PREFIX: waits while another build of PREFIX runs, then holds the lock until the
# script ends: builds at once (the Windows widths, the browser, two scripts) wait for the one that
# builds rather than each building it again into the same folder.
fx_cache_lock() {
    mkdir -p "$(dirname "$1")"
    exec 9>"$1.lock"
    flock 9
}
