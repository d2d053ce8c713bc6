#!/usr/bin/env bash
# fxlive.exe --editor under Wine: fxsync.exe starts beside it from the SDK's bin folder, on the
# effect's document, with the rows a beat of the effect's tempo, and serves it the tracks: the picture takes the document's value (200), not
# the track file's (0 rising to 255) that the effect was built with.
# Usage: editor.sh SDK_ZIP LOOK
. "$(dirname "$0")/lib.sh"
proj=$FX_WORK/proj
mkdir -p "$proj"
cat >"$proj/level.cpp" <<'CPP'
#include "fxframe.h"

#include <string.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

static int32_t Level;

int32_t VIS_Init(uint8_t *) {
    SYNC_SetTempo(120, 4);
    Level = SYNC_Track("level");
    return 1;
}

void VIS_Frame(uint8_t *buffer, float) {
    float level = SYNC_Get(Level);
    memset(buffer, level < 0 ? 0 : level > 255 ? 255 : (int)(level + 0.5f),
           (size_t)VIS_Width * VIS_Height);
}

void VIS_Shutdown(void) {}
CPP
cp "$FX_ROOT/tests/sync/sync_level.track" "$proj/"
cat >"$proj/level.rocket" <<'XML'
<?xml version="1.0"?>
<rootElement>
  <tracks rowsPerBeat="8" beatsPerMin="120">
    <track name="level">
      <key row="0" value="200" interpolation="0"/>
    </track>
  </tracks>
</rootElement>
XML
export FX_SYNC_PORT
FX_SYNC_PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

fx_xstart 1024x768
fx_sdk_prefix
fx_launch "$FX_WINE" "$sdk/bin/fxlive.exe" --editor --compiler "$gxx" "$(fx_win "$proj/level.cpp")"
fx_until_said "the sync editor serves" 20
fx_until_said "a sync editor is connected" 30
fx_until_said "(4 rows a beat, 120 beats a minute)" 5 # the beat lines where the effect's SYNC_SetTempo puts them
# The two windows side by side, the host's on the left: neither covers the other.
window() { # NAME: the window's left, top, right and bottom
    local i w=""
    for i in $(seq 50); do
        w=$(xdotool search --name "$1" 2>/dev/null | head -1) && [ -n "$w" ] && break
        sleep 0.2
    done
    [ -n "$w" ] || fx_fail "no window named $1"
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$X $Y $((X + WIDTH)) $((Y + HEIGHT))"
}
read -r hl ht hr hb <<<"$(window '^fxlive: level.cpp$')"
read -r el _ er _ <<<"$(window '^fxsync: level.rocket$')"
echo "the host's window from x $hl to $hr, the editor's from $el to $er"
[ "$hr" -le "$el" ] || fx_fail "the editor's window is not beside the host's"
[ "$er" -le 1024 ] || fx_fail "the editor's window runs off the screen"
x=$(((hl + hr) / 2)) y=$(((ht + hb) / 2))
fx_until_grey 200 20 "$x" "$y"
echo "ok: fxsync.exe serves the document's tracks to fxlive.exe, its window beside the host's"
xdotool mousemove "$x" "$y" click 1 sleep 0.5 key Escape
fx_wait_end 10
fx_wine_ended "after Esc"
echo ok
