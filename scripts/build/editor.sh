# Sourced by run.sh (after names.sh): the sync editor and the live host side by side, the editor
# serving the host.

# The track files' base of an effect (its SYNC_SetBase, "sync" unless it sets one) or of a demo
# (its description's), from the project's root.
fx_track_base() {
    local effect=$1 base
    if [ -f "build/data/$effect.demo" ]; then
        base=$(sed -n 's/^sync //p' "build/data/$effect.demo")
    else
        base=$(sed -n 's/.*SYNC_SetBase("\([^"]*\)").*/\1/p' "$(fx_effect_source "$effect")" 2>/dev/null |
            head -n 1 || true)
    fi
    echo "$PWD/${base:-sync}"
}

# The rows a beat of an effect (its SYNC_SetTempo's second number) or of a demo (its TEMPO's), for
# the editor's beat lines; 8 where neither says.
fx_rows_per_beat() {
    local effect=$1 rows
    if [ -f "build/data/$effect.demo" ]; then
        rows=$(sed -n 's/^tempo [^,]*, *\([0-9]*\)$/\1/p' "build/data/$effect.demo")
    else
        rows=$(sed -n 's/.*SYNC_SetTempo([^,]*, *\([0-9][0-9]*\)).*/\1/p' \
            "$(fx_effect_source "$effect")" 2>/dev/null | head -n 1 || true)
    fi
    [[ "$rows" =~ ^[1-9][0-9]?[0-9]?$ ]] && [ "$rows" -le 256 ] || rows=8
    echo "$rows"
}

# fx_edit_live EFFECT DOCUMENT FXLIVE ARGS...: the editor opens DOCUMENT (made from the effect's
# track files where missing); the host runs beside it. Ends when the editor ends.
fx_edit_live() {
    local effect=$1 document=$2 editor live
    shift 2
    mkdir -p "$(dirname "$document")"
    ./build/fxsync "$document" --tracks "$(fx_track_base "$effect")" \
        --rows-per-beat "$(fx_rows_per_beat "$effect")" &
    editor=$!
    sleep 0.5 # listening before the host looks for it
    if ! kill -0 "$editor" 2>/dev/null; then # it could not start (its reason said): nor do we
        local rc=0
        wait "$editor" || rc=$?
        echo "the sync editor ended at its start (exit $rc); the live host was not started" >&2
        exit $((rc ? rc : 1))
    fi
    "$@" &
    live=$!
    fx_beside "$editor" "$live" || true
    echo "The editor (left) serves the live host (right): type a value and Enter to set a key," \
         "Space plays, Ctrl+S saves $document, Ctrl+E writes the track files, Ctrl+Q quits."
    wait "$editor" || true
    kill "$live" 2>/dev/null || true
    wait "$live" 2>/dev/null || true
}
