# Sourced by run.sh and the editor's tests: two programs' windows side by side on the screen, the
# first on the left half, the second on the right, found by their process ids (xdotool).

# The visible window of a process, waited for up to 10 s.
fx_window_of() {
    local i id
    for i in $(seq 100); do
        id=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# fx_beside LEFT_PID RIGHT_PID: sets FX_LEFT_WINDOW and FX_RIGHT_WINDOW.
fx_beside() {
    local width height
    read -r width height < <(xdotool getdisplaygeometry)
    FX_LEFT_WINDOW=$(fx_window_of "$1") || { echo "no window of process $1" >&2; return 1; }
    FX_RIGHT_WINDOW=$(fx_window_of "$2") || { echo "no window of process $2" >&2; return 1; }
    xdotool windowsize "$FX_LEFT_WINDOW" $((width / 2)) "$height" windowmove "$FX_LEFT_WINDOW" 0 0
    xdotool windowsize "$FX_RIGHT_WINDOW" $((width / 2)) "$height" \
        windowmove "$FX_RIGHT_WINDOW" $((width / 2)) 0
}
