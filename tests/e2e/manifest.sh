#!/usr/bin/env bash
# The application manifest is in every Windows program's resources, read back with the cross
# toolchain's own tools: resource type 24 (RT_MANIFEST), id 1, declaring DPI awareness.
# Usage: manifest.sh WINDOWS_BUILD_DIR
. "$(dirname "$0")/lib.sh"
work=$FX_WORK
objdump=x86_64-w64-mingw32-objdump objcopy=x86_64-w64-mingw32-objcopy
for exe in "$1"/*.exe; do
    "$objdump" -p "$exe" >"$work/headers"
    # The type table names 0x18, then its one name table names id 1.
    grep -A2 "Type Table" "$work/headers" | grep -q "Entry: ID: 0x000018" ||
        { echo "FAIL: $exe has no manifest resource"; exit 1; }
    grep -A4 "Entry: ID: 0x000018" "$work/headers" | grep -q "Entry: ID: 0x000001" ||
        { echo "FAIL: $exe's manifest is not resource 1"; exit 1; }
    "$objcopy" -O binary -j .rsrc "$exe" "$work/rsrc"
    for word in "<dpiAwareness" "PerMonitorV2" "<dpiAware " "true/pm"; do
        grep -aq -- "$word" "$work/rsrc" || { echo "FAIL: $exe's manifest lacks $word"; exit 1; }
    done
    echo "ok: $(basename "$exe")"
done
