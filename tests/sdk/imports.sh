#!/usr/bin/env bash
# What the SDK holds: the one header as in the tree, the libraries for both widths, and programs
# that each run alone: they import only DLLs that every Windows 10 has (none of the compiler's).
# Usage: imports.sh SDK_ZIP
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$1" -d "$work"
sdk=$work/fxframe-sdk
cmp "$root/fxframe.h" "$sdk/fxframe.h" || { echo "FAIL: the SDK's fxframe.h is not the tree's"; exit 1; }
for arch in i686 x86_64; do
    for lib in libfxframe.a libfxpng.a libopenmpt.a fxframe-main.o fxframe-demo.o; do
        [ -s "$sdk/lib/$arch/$lib" ] || { echo "FAIL: no lib/$arch/$lib"; exit 1; }
    done
done
for file in tcc/tcc.exe tcc/lib/libtcc1.a tcc/lib/msvcrt.def tcc/include/stdint.h tcc/COPYING.txt \
    lib/fxlive.def cmake/include/demo/part.c cmake/include/demo/part.h; do
    [ -s "$sdk/$file" ] || { echo "FAIL: no $file"; exit 1; }
done
grep -qx "LIBRARY fxlive.exe" "$sdk/lib/fxlive.def" && grep -qx "PAL_SetColor" "$sdk/lib/fxlive.def" ||
    { echo "FAIL: lib/fxlive.def does not list fxlive.exe's names"; exit 1; }
# Only the framework's and the host's names: a runtime's (libgcc's unwinder) would clash with
# the one an effect's DLL links in.
! grep -E "^(_Unwind_|__gxx_personality|_ZSt|_ZNSt|_ZNKSt)" "$sdk/lib/fxlive.def" ||
    { echo "FAIL: fxlive.exe exports the C++ runtime's names"; exit 1; }
system=" advapi32.dll comdlg32.dll ddraw.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll shell32.dll user32.dll winmm.dll ws2_32.dll "
status=0
for exe in bin/fxlive bin/fxsync tcc/tcc; do
    file=$sdk/$exe.exe
    [ -f "$file" ] || { echo "FAIL: no $exe.exe"; exit 1; }
    dlls=$(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
    echo "$exe.exe imports: $(echo $dlls)"
    for dll in $dlls; do
        [[ $system == *" $dll "* ]] || { echo "FAIL: $exe.exe needs $dll"; status=1; }
    done
done
exit $status
