# Sourced by run.sh (after tools/project.sh): the sync editor and the live host side by side, the
# editor serving the host.

# The track files' base of an effect (its SYNC_SetBase, "sync" unless it sets one) or of a demo
# (its description's), from the folder of its add_effect or add_demo line, as the live host saves
# them (the project's root where the build has not described it).
fx_track_base() {
    local effect=$1 base root
    if [ -f "build/data/$effect.demo" ]; then
        base=$(sed -n 's/^sync //p' "build/data/$effect.demo")
        root=$(sed -n 's/^root //p' "build/data/$effect.demo")
    else
        base=$(sed -n 's/.*SYNC_SetBase("\([^"]*\)").*/\1/p' "$(fx_effect_source "$effect")" 2>/dev/null |
            head -n 1 || true)
        root=$(sed -n 's|^root ||p' "build/data/$effect.files" 2>/dev/null | head -n 1 || true)
    fi
    echo "${root:-$PWD}/${base:-sync}"
}

# The tempo of an effect (its SYNC_SetTempo's numbers) or of a demo (its TEMPO's) as the editor's
# options, for its beat lines and its rows' times; none where neither says.
fx_tempo_options() {
    local effect=$1 tempo bpm rows
    if [ -f "build/data/$effect.demo" ]; then
        tempo=$(sed -n 's/^tempo //p' "build/data/$effect.demo")
    else
        tempo=$(sed -n 's/.*SYNC_SetTempo(\([^)]*\)).*/\1/p' "$(fx_effect_source "$effect")" \
            2>/dev/null | head -n 1 || true)
    fi
    bpm=$(echo "${tempo%%,*}" | tr -d ' f') rows=$(echo "${tempo#*,}" | tr -d ' ')
    [[ "$bpm" =~ ^[0-9]+(\.[0-9]+)?$ ]] && [ "${bpm%%.*}" -gt 0 ] && echo "--beats-per-minute $bpm"
    [[ "$rows" =~ ^[1-9][0-9]?[0-9]?$ ]] && [ "$rows" -le 256 ] && echo "--rows-per-beat $rows"
    return 0
}

# fx_edit_live EFFECT DOCUMENT FXLIVE ARGS...: the editor opens DOCUMENT (made from the effect's
# track files where missing); the host runs beside it. Ends when the editor ends.
fx_edit_live() {
    local effect=$1 document=$2 editor live
    shift 2
    mkdir -p "$(dirname "$document")"
    ./build/fxsync "$document" --tracks "$(fx_track_base "$effect")" $(fx_tempo_options "$effect") &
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
