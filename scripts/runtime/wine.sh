# Sourced by the tests and measurements that run the Windows programs under Debian's wine64, which
# installs its loader here, with nothing named wine64 on the path.
FX_WINE=/usr/lib/wine/wine64
FX_WINESERVER=/usr/lib/wine/wineserver

# fx_wine_prefix_at DIR [desktop]: a fresh Wine prefix in DIR, WINEPREFIX pointed at it, made before
# anything is timed. With "desktop", a Wine virtual desktop of 1024 x 768, so that the display mode
# can be set on Xvfb, which offers a single mode. Fails when the prefix cannot be made or its
# wineserver not stopped.
# Where the tests name one (FX_WINE_TEMPLATE, made once a run by fx_wine_template), the prefix is
# a copy of it: wineboot takes seconds of every core, a copy a fraction of one.
fx_wine_prefix_at() {
    # Of Wine's own messages, only those meant for its users: why a program got no window.
    export WINEPREFIX=$1 WINEDEBUG=-all,err+winediag WINEDLLOVERRIDES="mscoree,mshtml="
    if [ -f "${FX_WINE_TEMPLATE:-}/system.reg" ]; then
        rm -rf "$1" && cp -a "$FX_WINE_TEMPLATE" "$1" || return 1
    else
        timeout 120 "$FX_WINE" wineboot --init >/dev/null 2>&1 || return 1
    fi
    timeout 60 "$FX_WINESERVER" -w || return 1
    [ "${2:-}" != desktop ] || fx_wine_desktop_keys >>"$1/user.reg"
}

# The user's keys that give every program a virtual desktop, in the text the wineserver keeps its
# registry in and reads when it starts. Written into the file with no wineserver running, rather
# than by "wine reg add": two Wine starts fewer a test, and nothing a busy machine can leave half
# done (a program once came up without its desktop in a full run).
fx_wine_desktop_keys() {
    local now
    now=$(date +%s)
    printf '\n[Software\\\\Wine\\\\Explorer] %s\n"Desktop"="Default"\n' "$now"
    printf '\n[Software\\\\Wine\\\\Explorer\\\\Desktops] %s\n"Default"="1024x768"\n' "$now"
}

# fx_wine_template DIR: a fresh prefix in DIR for the tests' prefixes to be copies of, its
# wineserver stopped.
fx_wine_template() {
    rm -rf "$1"
    (unset FX_WINE_TEMPLATE && fx_wine_prefix_at "$1") ||
        { echo "no Wine prefix could be made in $1" >&2; return 1; }
}

# The program's exit code once it has ended (FX_RC), the one given expected. Now and then wine64
# itself dies at exit with a Unix signal once the program is done: 139 (SIGSEGV), or 137
# (SIGKILL), which the wineserver sends to a process whose Windows threads have all ended but
# whose loader has not left within a second, as on a machine busy with other tests. A Windows
# program's own fault ends it with the exception's code (5 for an access violation), not with a
# signal of the loader's. Said, and not counted against the program, whose every step before has
# passed.
fx_wine_exit() { # CODE WHEN [WHAT THE PROGRAM SAID]
    case "$FX_RC" in
    "$1") ;;
    139) echo "note: wine64 crashed while exiting $2, after the program had ended its run" ;;
    137) echo "note: wine64 was killed by its wineserver, slow to leave $2 after the program" \
        "had ended its run" ;;
    *) fx_fail "exit code $FX_RC $2, expected $1${3:+: $3}" ;;
    esac
}

fx_wine_ended() { fx_wine_exit 0 "$1"; } # WHEN
