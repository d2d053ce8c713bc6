#!/usr/bin/env bash
# fxlive.exe from the unpacked SDK under Wine, building with a Windows user's g++: the effect
# shows; a save of its source, and of a header that a header it includes includes, reaches the
# picture; a syntax error shows "build failed" with the file and line, the old picture staying; a
# null-pointer write in VIS_Frame is survived and the next good save runs; Esc during a build
# ends with exit 0, leaving nothing in the effect's folder or in %TEMP%. Without a compiler it
# says so and ends.
# Usage: live.sh SDK_ZIP LOOK
. "$(dirname "$0")/lib.sh"
proj=$FX_WORK/proj
mkdir -p "$proj"
cat >"$proj/effect.cpp" <<'CPP'
#include "fxframe.h"
#include "tint.h"

#include <string.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

int32_t VIS_Init(uint8_t *) { return 1; }

void VIS_Frame(uint8_t *buffer, float seconds) {
    memset(buffer, TINT + 10, (size_t)VIS_Width * VIS_Height);
}

void VIS_Shutdown(void) {}
CPP
printf '#include "shade.h"\n#define TINT (SHADE * 2)\n' >"$proj/tint.h"
printf '#define SHADE 20\n' >"$proj/shade.h"
ls "$proj" >"$FX_WORK/before"

fx_xstart 1024x768
fx_sdk_prefix desktop
fx_launch "$FX_WINE" "$sdk/bin/fxlive.exe" --compiler "$gxx" "$(fx_win "$proj/effect.cpp")"
fx_until_grey 50 20
echo "ok: the effect shows"

sed -i 's/TINT + 10/TINT + 30/' "$proj/effect.cpp"
fx_until_grey 70 30
fx_until_said "swapped in" 5
echo "ok: a saved change reaches the picture"

printf '#define SHADE 40\n' >"$proj/shade.h"
fx_until_grey 110 30
echo "ok: a header included by a header reaches the picture"

# A save in place, as most Windows editors write: the file cut, then written. One build, one swap.
swaps=$(grep -c "swapped in" "$FX_WORK/stderr")
sed 's/TINT + 30/TINT + 40/' "$proj/effect.cpp" >"$FX_WORK/saved.cpp"
: >"$proj/effect.cpp"
sleep 0.02
cat "$FX_WORK/saved.cpp" >"$proj/effect.cpp"
fx_until_grey 120 30
sleep 2
[ "$(grep -c "swapped in" "$FX_WORK/stderr")" -eq $((swaps + 1)) ] && ! grep -q "build failed\|newer save" "$FX_WORK/stderr" ||
    fx_fail "a save in place was built more than once: $(cat "$FX_WORK/stderr")"
echo "ok: a save in place builds once"

echo "this is not C++" >>"$proj/effect.cpp"
fx_until_said "build failed" 30
tr -d '\r' <"$FX_WORK/stderr" | grep -E "effect\.cpp:[0-9]+:[0-9]+: error" ||
    fx_fail "the first error does not name the file and line: $(cat "$FX_WORK/stderr")"
sleep 1
fx_until_grey 120 2
kill -0 "$FX_PID" || fx_fail "the host is gone"
echo "ok: a syntax error leaves the old picture"

sed -i '$d' "$proj/effect.cpp"
sed -i '/^void VIS_Frame(/a\    if (seconds >= 0) *(volatile int *)nullptr = 1;' "$proj/effect.cpp"
fx_until_said "crashed in VIS_Frame" 30
sleep 1
kill -0 "$FX_PID" || fx_fail "the host died with its effect"
sed -i '/nullptr/d; s/TINT + 40/TINT + 50/' "$proj/effect.cpp"
fx_until_grey 130 30
echo "ok: a crash in VIS_Frame is survived and the next save runs"

# The standard library in a live effect: a vector copied, a string, an exception thrown and
# caught (g++'s unwinder is the DLL's own, not the host's).
cat >"$proj/effect.cpp" <<'CPP'
#include "fxframe.h"

#include <stdexcept>
#include <string.h>
#include <string>
#include <vector>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;
static std::vector<uint8_t> Shades;

int32_t VIS_Init(uint8_t *) {
    std::vector<uint8_t> made(3, 50);
    Shades = made;
    try {
        throw std::runtime_error(std::to_string(100));
    } catch (const std::exception &e) {
        Shades[1] = (uint8_t)(std::stoi(e.what()) + 50);
    }
    return 1;
}

void VIS_Frame(uint8_t *buffer, float) { memset(buffer, Shades[1], (size_t)VIS_Width * VIS_Height); }

void VIS_Shutdown(void) { Shades.clear(); }
CPP
fx_until_grey 150 60
echo "ok: an effect using the standard library's containers, strings and exceptions is built live"

# Esc while a save is being built: the compiler is stopped with the host.
sed -i 's/+ 50/+ 60/' "$proj/effect.cpp"
sleep 0.5
xdotool key Escape
fx_wait_end 10
fx_wine_ended "after Esc"
ls "$proj" >"$FX_WORK/after"
diff "$FX_WORK/before" "$FX_WORK/after" || fx_fail "the host left files in the effect's folder"
# Nor in %TEMP%: the effect's DLL is unloaded before its folder is removed.
left=$(find "$FX_WINEPREFIX/drive_c" -name 'fxlive-*' 2>/dev/null)
[ -z "$left" ] || fx_fail "the host left its folder in %TEMP%: $(ls -R $left)
what it said: $(cat "$FX_WORK/stderr")"
echo "ok: Esc during a build ends with exit 0 and nothing is left beside the effect or in %TEMP%"
grep -o 'swapped in [0-9.]* s' "$FX_WORK/stderr" | tr '\n' ';'
echo

# --exe: the program beside the source, stripped, showing the same picture; --32 its 32-bit one,
# which this machine's Wine (64-bit alone) cannot run: its format is checked.
for width in 64 32; do
    compiler=$gxx format=pei-x86-64 narrow="" exe=$proj/effect.exe
    [ $width = 64 ] || compiler=$gxx32 format=pei-i386 narrow=--32 exe=$proj/effect-32.exe
    rm -f "$exe"
    FX_RC=0
    "$FX_WINE" "$sdk/bin/fxlive.exe" --exe $narrow --compiler "$compiler" \
        "$(fx_win "$proj/effect.cpp")" 2>"$FX_WORK/exe.err" || FX_RC=$?
    fx_wine_exit 0 "from --exe $narrow" "$(cat "$FX_WORK/exe.err")"
    x86_64-w64-mingw32-objdump -f "$exe" | grep -q "file format $format" ||
        fx_fail "--exe $narrow did not make a $format program"
    x86_64-w64-mingw32-objdump -h "$exe" | grep -q debug && fx_fail "not stripped"
    [ $width = 64 ] || {
        x86_64-w64-mingw32-objdump -f "$proj/effect.exe" | grep -q "file format pei-x86-64" ||
            fx_fail "--exe --32 wrote over the 64-bit program"
        echo "ok: --exe --32 makes a 32-bit program, effect-32.exe beside the 64-bit one"
        continue
    }
    fx_launch "$FX_WINE" "$proj/effect.exe"
    fx_until_grey 160 20 160 120
    xdotool key Escape
    fx_wait_end 10
    echo "ok: --exe makes a program that shows the same picture"
done

# No compiler: said on standard error and in a box, and the host ends with 2.
"$FX_WINE" "$sdk/bin/fxlive.exe" --compiler 'C:\no\g++.exe' "$(fx_win "$proj/effect.cpp")" \
    >"$FX_WORK/stdout" 2>"$FX_WORK/stderr" &
FX_PID=$!
fx_until_said "No C++ compiler was found" 20
for i in $(seq 50); do
    box=$(xdotool search --name '^fxlive$' 2>/dev/null | head -1) && [ -n "$box" ] && break
    sleep 0.2
done
[ -n "$box" ] || fx_fail "no box said that no compiler was found"
sleep 0.5
xdotool windowactivate "$box" 2>/dev/null || true
xdotool key Return
fx_wait_end 10
fx_wine_exit 2 "without a compiler"
echo "ok: without a compiler, a box and standard error say so"
