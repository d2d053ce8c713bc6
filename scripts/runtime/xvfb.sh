# Sourced by the scripts and the end-to-end tests: a virtual X server of our own, and screenshots.

# Starts Xvfb on a free display number at the given size (default 1024x768) and points DISPLAY
# at it. Sets FX_XVFB_PID; fx_xstop stops that process and nothing else.
fx_xstart() {
    local size=${1:-1024x768}
    local numfile
    numfile=$(mktemp)
    Xvfb -displayfd 9 -screen 0 "${size}x24" -nolisten tcp 9>"$numfile" 2>/dev/null &
    FX_XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$numfile" ] && break
        sleep 0.1
    done
    if [ ! -s "$numfile" ]; then
        echo "Xvfb did not start" >&2
        rm -f "$numfile"
        return 1
    fi
    export DISPLAY=":$(tr -d '\n' <"$numfile")"
    rm -f "$numfile"
}

fx_xstop() {
    [ -n "${FX_XVFB_PID:-}" ] || return 0
    fx_kill_child TERM "$FX_XVFB_PID"
    wait "$FX_XVFB_PID" 2>/dev/null || true
    FX_XVFB_PID=
}

# Signals a process only while it is still a child of this shell: a number kept after its process
# has ended may already belong to another (process numbers wrap at 32768 on many machines, within
# minutes on a busy one), such as another test's X server.
fx_kill_child() {
    local ppid
    # the parent follows the state after the name in parentheses, which may hold spaces
    ppid=$(sed 's/.*) . //; s/ .*//' "/proc/$2/stat" 2>/dev/null) || return 0
    [ "$ppid" = "${BASHPID:-$$}" ] || return 0
    kill "-$1" "$2" 2>/dev/null || true
}

# Whether this shell's X server is still up and answering (for a test's word on why it failed).
fx_xalive() {
    [ -n "${FX_XVFB_PID:-}" ] && kill -0 "$FX_XVFB_PID" 2>/dev/null &&
        xdotool getdisplaygeometry >/dev/null 2>&1
}

# Saves the whole virtual screen as an image; the format follows the file's ending.
fx_shot() {
    xwd -root -silent | convert xwd:- "$1"
}
