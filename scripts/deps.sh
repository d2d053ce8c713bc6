# Sourced by the scripts: installs the Debian packages a step needs, only when some are missing.
fx_need() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q >/dev/null &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
            "${missing[@]}" >/dev/null
}

# What every build needs.
FX_BUILD_PKGS=(cmake make g++ pkg-config libgtest-dev libgmock-dev)

# What the recorder needs beside that: SDL2, libpng and FFmpeg's libraries.
FX_RECORD_PKGS=(libsdl2-dev libpng-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev)
