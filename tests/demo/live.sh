#!/usr/bin/env bash
# A demo in the live host on a virtual X server: a saved part is rebuilt and swapped in alone,
# the other parts going on without starting again; its picture changes, the demo's clock keys
# move the demo. Usage: live.sh FXLIVE BUILD_DIR LOOK
. "$(dirname "$0")/../e2e/lib.sh"
fxlive=$1 build=$2
FX_LOOK=$3
# The test demo's parts, copied to be edited; the demo's own table of files as the build made it.
for f in part.h part8.cpp part16.cpp part32.cpp; do
    cp "$FX_ROOT/tests/probes/$f" "$FX_WORK/"
done
cat >"$FX_WORK/live.demo" <<DEMO
name demotest
root $FX_WORK
table $build/data/demotest.cpp
sync demo/sync
tempo 0, 0
size 0, 0
part part8 $FX_WORK/part8.cpp
part part16 $FX_WORK/part16.cpp
part part32 $FX_WORK/part32.cpp
DEMO
# The window: the 320 x 240 screen at 2x, centred on 1024 x 768.
window_png() {
    fx_shot "png:$FX_WORK/screen.png" && convert "$FX_WORK/screen.png" -crop 640x480+192+144 +repage "$1"
}
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }
started() { grep -c "^init $1\$" "$FX_WORK/stdout" || true; }

fx_xstart 1024x768
fx_launch "$fxlive" "$FX_WORK/live.demo"
for part in part8 part16 part32; do
    [ "$(started $part)" = 1 ] || fx_fail "$part started $(started $part) times, not once"
done
# Paused at 25 s, inside the second part (20 s a part without music).
xdotool key p Home
for i in $(seq 25); do xdotool key Right; done
sleep 1
window_png "$FX_WORK/before.png"
"$build/demotest_render" --out "$FX_WORK/want.png" 25 >/dev/null 2>&1
convert "$FX_WORK/want.png" -filter point -resize 200% "$FX_WORK/want2.png"
same "$FX_WORK/before.png" "$FX_WORK/want2.png" || fx_fail "paused at 25 s, the window is not the demo's picture at 25 s"

# The second part saved with other colours: it alone is built and started again.
sed -i 's/^#include "part.h"$/#define PART_SHIFT 100\n#include "part.h"/' "$FX_WORK/part16.cpp"
fx_until_swaps 1 30 || fx_fail "no swap after the save: $(cat "$FX_WORK/stderr")"
grep -q "the part part16 is new; the others go on" "$FX_WORK/stderr" || fx_fail "part16 was not swapped alone"
sleep 0.5
[ "$(started part16)" = 2 ] || fx_fail "part16 started $(started part16) times, not twice"
grep -q "^shutdown part16$" "$FX_WORK/stdout" || fx_fail "the old part16 was not shut down"
for part in part8 part32; do
    [ "$(started $part)" = 1 ] || fx_fail "$part started again when part16 was saved"
done
window_png "$FX_WORK/after.png"
same "$FX_WORK/before.png" "$FX_WORK/after.png" && fx_fail "the picture did not change with the new part"
kill -0 "$FX_PID" || fx_fail "the host is gone"
xdotool key Escape
fx_wait_end 10
[ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
for part in part8 part16 part32; do
    grep -q "^shutdown $part$" "$FX_WORK/stdout" || fx_fail "$part was not shut down at the end"
done
echo "ok: a saved part swapped in alone"
