#!/usr/bin/env bash
# The live host and an effect's files changing: a copy of the zoomer with a copy of its texture,
# under a table of its own beside the build's. A saved texture is built in and swapped in, as a
# saved source is, though neither the source nor the table that names it changed.
# Usage: livedatachange.sh FXLIVE DATA_DIR LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1 data=$2
FX_LOOK=$3
root=$FX_ROOT
cp "$root/effect/zoomer.cpp" "$FX_WORK/zoomer.cpp"
# In a folder whose name the table must quote: a quote and a backslash.
texture="$FX_WORK/a \"quoted\" \\ folder/texture.pcx"
mkdir "$(dirname "$texture")"
cp "$root/effect/zoomer/texture.pcx" "$texture"
table=$data/livedatachange-$$.cpp
trap 'rm -f "$table" "${table%.cpp}.files"; fx_cleanup' EXIT
# The build's table and description, for this copy and this texture: the table's .incbin quoted as
# the build quotes (for the assembler, then for C), the description naming the copy and the texture.
python3 - "$data/zoomer" "${table%.cpp}" "$(realpath "$FX_WORK/zoomer.cpp")" \
    "$root/effect/zoomer/texture.pcx" "$texture" <<'PY'
import os, sys
into, out, source, old, new = sys.argv[1:]
def quote(path):
    for _ in range(2):
        path = path.replace("\\", "\\\\").replace('"', '\\"')
    return path
text = open(into + ".cpp").read()
assert quote(old) in text, "the build's table does not name the texture"
open(out + ".cpp", "w").write(text.replace(quote(old), quote(new)))
lines = open(into + ".files").read().splitlines()
assert "file " + old in lines, "the build's description does not name the texture"
# Its DATA the copy's folder, as the build would write it for that folder.
lines = ["source " + source if l.startswith("source ") else "file " + new if l == "file " + old
         else "data " + os.path.dirname(new) if l.startswith("data ") else l for l in lines]
open(out + ".files", "w").write("\n".join(lines) + "\n")
PY

fx_xstart 1024x768
fx_launch "$fxlive" "$FX_WORK/zoomer.cpp"
xdotool key p # held: the same picture every frame
sleep 0.5
fx_ppm "$FX_WORK/a.ppm"
# The texture's palette (its last 768 bytes) turned to its negative, the source left alone.
python3 - "$texture" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[-768:] = bytes(255 - b for b in data[-768:])
open(sys.argv[1], "wb").write(data)
PY
fx_until_swaps 1 20 || fx_fail "no swap after the texture's save: $(cat "$FX_WORK/stderr")"
sleep 0.3
fx_ppm "$FX_WORK/b.ppm"
changed=$("$FX_LOOK" diff "$FX_WORK/a.ppm" "$FX_WORK/b.ppm")
echo "pixels changed by the new texture: $changed"
[ "$changed" -gt 100000 ] || fx_fail "the picture did not take the changed texture"
xdotool key Escape
fx_wait_end 5
echo ok
