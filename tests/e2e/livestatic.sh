#!/usr/bin/env bash
# A C++ effect's statics in inline functions (one of its own, and the standard library's, as
# std::to_string's) are its library's own: after a save, the new library's are seen, not the
# first library's (GNU-unique names would bind every later library to the first one's objects).
# A header saved long after the source swaps the effect, its time said from the header's save.
# A counter kept with FX_Keep counts on across three saves; asked with another size, it starts
# afresh, said.
# Usage: livestatic.sh FXLIVE LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1
FX_LOOK=$2
source=$FX_WORK/shade.cpp
cat >"$source" <<'CPP'
#include "fxframe.h"

#include "tint.h"

#include <string.h>
#include <string>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

inline int &Shade() {
    static int shade = 100;
    return shade;
}

int32_t VIS_Init(uint8_t *) { return std::to_string(Shade()).size() == 3; }
void VIS_Frame(uint8_t *buffer, float) { memset(buffer, Shade() + TINT, (size_t)VIS_Width * VIS_Height); }
void VIS_Shutdown(void) {}
CPP
echo "#define TINT 0" >"$FX_WORK/tint.h"
middle() { [ "$(convert "$2" -format '%[fx:int(255*p{512,384}.r+0.5)]' info:)" = "$1" ]; }
fx_xstart 1024x768
fx_launch "$fxlive" "$source"
fx_until_screen 20 middle 100 || fx_fail "the first shade is not drawn"
sed -i 's/shade = 100/shade = 180/' "$source"
fx_until_screen 30 middle 180 || fx_fail "the new library's static is not seen: $(cat "$FX_WORK/stderr")"
echo "ok: a static of an inline function is the new library's after a save"

touch -d "-1 hour" "$source"
echo "#define TINT 20" >"$FX_WORK/tint.h"
fx_until_screen 30 middle 200 || fx_fail "the header's save did not reach the picture"
after=$(sed -n 's/^live: swapped in \([0-9.]*\) s after the save.*/\1/p' "$FX_WORK/stderr" | tail -n 1)
awk -v s="$after" 'BEGIN { exit !(s < 60) }' ||
    fx_fail "the header's swap is said $after s after the save: timed from the source's"
echo "ok: a header's save is swapped in $after s after it"

# A count of saves kept by name: each version of the source adds one the first time it starts
# (a save may start it more than once), 1, then 2, 3, 4 across three saves.
cat >"$source" <<'CPP'
#include "fxframe.h"

#include <string.h>

#define SAVE 0
int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;
struct Saves {
    int count, last;
};
static Saves *Kept;

int32_t VIS_Init(uint8_t *) {
    Kept = (Saves *)FX_Keep("saves", sizeof(Saves));
    if (Kept && (Kept->count == 0 || Kept->last != SAVE))
        Kept->count++, Kept->last = SAVE;
    return Kept != NULL;
}
void VIS_Frame(uint8_t *buffer, float) { memset(buffer, Kept->count * 40, (size_t)VIS_Width * VIS_Height); }
void VIS_Shutdown(void) {}
CPP
for save in 1 2 3; do
    fx_until_screen 30 middle $((save * 40)) || fx_fail "the kept count is not $save: $(cat "$FX_WORK/stderr")"
    sed -i "s|#define SAVE $((save - 1))|#define SAVE $save|" "$source"
done
fx_until_screen 30 middle 160 || fx_fail "the kept count did not reach 4 across three saves"
sed -i 's/int count, last;/int count, last, more;/' "$source"
fx_until_screen 30 middle 40 || fx_fail "a block asked with another size did not start afresh"
grep -q '"saves" was 8 bytes, now 12: made afresh' "$FX_WORK/stderr" ||
    fx_fail "the fresh start was not said: $(cat "$FX_WORK/stderr")"
echo "ok: a block kept with FX_Keep outlives three saves, and starts afresh at another size"
