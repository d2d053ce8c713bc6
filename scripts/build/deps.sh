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
    # Another apt at work (an unattended upgrade, a second script) is waited for, not failed on.
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -q >/dev/null &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q \
            --no-install-recommends "${missing[@]}" >/dev/null
}

# What every build needs.
FX_BUILD_PKGS=(cmake make g++ pkg-config ccache libgtest-dev liblodepng-dev libpugixml-dev libstb-dev
    libopenmpt-dev)

# The live host's quick stage for C effects: TinyCC's library, headers and runtime.
FX_LIVE_PKGS=(tcc libtcc-dev)

# What the recorder needs beside that: SDL2 and FFmpeg's libraries.
FX_RECORD_PKGS=(libsdl2-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev)

# Debian's source packages, for apt-get source: a deb-src entry beside the machine's own, once.
fx_source_lists() {
    local list=/etc/apt/sources.list.d/fxframe-src.sources
    grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" \
        "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
        $sudo tee "$list" >/dev/null
    echo "added Debian's source packages to apt's lists ($list)"
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -q >/dev/null
}

# Building for another processor and running its programs under qemu-user: Debian's cross g++ and
# the libraries of that processor's multiarch (DEB: i386 or arm64; GNU: i686 or aarch64).
fx_need_cross() {
    local deb=$1 gnu=$2 sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    dpkg --print-foreign-architectures | grep -qx "$deb" || $sudo dpkg --add-architecture "$deb"
    fx_need qemu-user "g++-$gnu-linux-gnu" libc6:"$deb" libstdc++6:"$deb" libgtest-dev:"$deb" \
        liblodepng-dev:"$deb" libopenmpt-dev:"$deb" libpugixml-dev:"$deb" libstb-dev:"$deb" \
        libsdl2-dev:"$deb"
}
