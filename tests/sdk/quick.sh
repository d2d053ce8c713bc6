#!/usr/bin/env bash
# C effects in fxlive.exe from the unpacked SDK under Wine, built by the TinyCC it carries: with
# no other compiler the effect shows, a saved change reaches the picture and the optimised stage
# is said to be skipped; with the user's g++ named, a save shows TinyCC's build first, then the
# optimised one, the same picture.
# Usage: quick.sh SDK_ZIP LOOK
. "$(dirname "$0")/lib.sh"
proj=$FX_WORK/proj
mkdir -p "$proj"
cat >"$proj/effect.c" <<'C'
#include "fxframe.h"

#include <stddef.h>

#define GREY 50

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 32;

int32_t VIS_Init(uint8_t *buffer) {
    (void)buffer;
    return 1;
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    uint32_t *pixel = (uint32_t *)buffer;
    (void)seconds;
    for (size_t i = 0; i < (size_t)VIS_Width * VIS_Height; i++)
        pixel[i] = GREY * 0x010101u;
}

void VIS_Shutdown(void) {}
C

fx_xstart 1024x768
fx_sdk_prefix desktop
fx_launch "$FX_WINE" "$sdk/bin/fxlive.exe" "$(fx_win "$proj/effect.c")"
fx_until_grey 50 20
fx_until_said "the optimised stage skipped" 1
echo "ok: with no compiler but the SDK's TinyCC, the C effect shows"
sed -i 's/#define GREY 50/#define GREY 70/' "$proj/effect.c"
fx_until_grey 70 20
fx_until_said "swapped in" 5
echo "ok: a saved change reaches the picture"
echo 'int broken = ;' >>"$proj/effect.c"
fx_until_said "build failed" 20
tr -d '\r' <"$FX_WORK/stderr" | grep -E "effect\.c:[0-9]+: error" ||
    fx_fail "TinyCC's error does not name the file and line: $(cat "$FX_WORK/stderr")"
fx_until_grey 70 2
echo "ok: an error keeps the picture and names the line"
xdotool key Escape
fx_wait_end 10
fx_wine_ended "after Esc"

# With the user's g++ as well: TinyCC's picture first, then the optimised build's.
sed -i '$d' "$proj/effect.c"
fx_launch "$FX_WINE" "$sdk/bin/fxlive.exe" --compiler "$gxx" "$(fx_win "$proj/effect.c")"
fx_until_grey 70 30
sed -i 's/#define GREY 70/#define GREY 90/' "$proj/effect.c"
fx_until_said "quick: swapped in" 20
fx_until_grey 90 5
fx_until_said "optimised: swapped in" 60
fx_until_grey 90 5
tr -d '\r' <"$FX_WORK/stderr" | grep "swapped in"
echo "ok: with g++ too, the quick stage then the optimised one, the same picture"
xdotool key Escape
fx_wait_end 10
fx_wine_ended "after Esc"
echo "ok"
