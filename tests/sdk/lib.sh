# Sourced by the tests of the Windows SDK: the zip unpacked into the test's own folder, outside
# the tree, a fresh Wine prefix, and Debian's MinGW-w64 g++ standing in for a Windows user's
# (gxx.exe, built here; the SDK is never told about it but by --compiler or FX_CXX).
# Usage of a test: TEST.sh SDK_ZIP LOOK
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
. "$FX_ROOT/scripts/runtime/wine.sh"
FX_LOOK=$2
command -v unzip >/dev/null || fx_fail "unzip is needed"
unzip -q "$1" -d "$FX_WORK" || fx_fail "the SDK $1 could not be unpacked"
sdk=$FX_WORK/fxframe-sdk
mkdir -p "$FX_WORK/tools"
x86_64-w64-mingw32-gcc -O2 -o "$FX_WORK/tools/gxx.exe" "$FX_ROOT/tests/sdk/gxx.c" ||
    fx_fail "the test's compiler wrapper did not build"
cp "$FX_ROOT/tests/sdk/gxx.sh" "$FX_WORK/tools/"
cp "$FX_ROOT/tests/sdk/gxx.sh" "$FX_WORK/tools/gxx32.sh"
cp "$FX_WORK/tools/gxx.exe" "$FX_WORK/tools/gxx32.exe"
chmod +x "$FX_WORK/tools/"*.sh
gxx=$(echo "Z:$FX_WORK/tools/gxx.exe" | tr / '\\')
gxx32=$(echo "Z:$FX_WORK/tools/gxx32.exe" | tr / '\\')

# A fresh prefix, with a Wine virtual desktop (1024 x 768, as the screen) where asked.
fx_sdk_prefix() {
    FX_WINEPREFIX=$FX_WORK/prefix
    fx_wine_prefix_at "$FX_WINEPREFIX" "${1:-}" ||
        fx_fail "could not make a Wine prefix, or its wineserver did not stop"
}

# A Windows path of a file here: Z: is the root of the Linux file system.
fx_win() { echo "Z:$1" | tr / '\\'; }

# The grey at a point of the screen: the middle, where a window is centred, unless given (a
# full-screen program's 320 x 240 mode shows its frame at the top left of Wine's desktop).
fx_grey() {
    fx_shot "png:$FX_WORK/g.png" 2>/dev/null &&
        convert "$FX_WORK/g.png" -crop "1x1+${1:-512}+${2:-400}" -format '%[fx:int(255*r+0.5)]' info:
}

# Until the grey there is that value, for up to the seconds given; then the point, if not the
# middle.
fx_until_grey() {
    local i g=""
    for i in $(seq $(($2 * 5))); do
        g=$(fx_grey "${@:3}" || echo -1)
        [ "$g" = "$1" ] && return 0
        sleep 0.2
    done
    fx_fail "the picture's grey is $g, not $1: $(cat "$FX_WORK/stderr")"
}

# Until the program has said that (standard error), for up to the seconds given.
fx_until_said() {
    local i
    for i in $(seq $(($2 * 10))); do
        tr -d '\r' <"$FX_WORK/stderr" | grep -qF "$1" && return 0
        sleep 0.1
    done
    fx_fail "never said \"$1\": $(cat "$FX_WORK/stderr")"
}
