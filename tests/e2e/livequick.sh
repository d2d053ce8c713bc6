#!/usr/bin/env bash
# A C effect's two stages in the live host on a virtual X server: a save is drawn first by
# TinyCC's build, then by the optimising compiler's (held back here by a wrapper that waits 3 s,
# so that each picture can be taken), and the two pictures agree within one level a channel. A
# source TinyCC refuses is built by the optimising compiler alone, said once.
# Usage: livequick.sh FXLIVE PROBE.c LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1
FX_LOOK=$3
command -v tcc >/dev/null || fx_fail "TinyCC (tcc) is not installed"
fx_live_copy "$2"
printf '#!/bin/sh\nsleep 3\nexec g++ "$@"\n' >"$FX_WORK/slowcc"
chmod +x "$FX_WORK/slowcc"

window_png() { # the window: 320 x 240 at 2x on 1024 x 768, below the lines of the readout
    fx_shot "png:$FX_WORK/screen.png" &&
        convert "$FX_WORK/screen.png" -crop 640x400+192+224 +repage "$1"
}
said() { [ "$(grep -c "$1" "$FX_WORK/stderr" || true)" -ge "${2:-1}" ]; }
until_said() { # text, count, seconds
    local i
    for i in $(seq $(($3 * 10))); do
        said "$1" "$2" && return 0
        sleep 0.1
    done
    fx_fail "not said: $1 ($2 times): $(cat "$FX_WORK/stderr")"
}
peak() { compare -metric PAE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/'; }

fx_xstart 1024x768
fx_launch "$fxlive" --compiler "$FX_WORK/slowcc" "$source"
xdotool key p Home
sleep 0.5
window_png "$FX_WORK/before.png"

# The quick stage's picture while the optimising compiler is held back, then the optimised one.
sed -i 's/x \* 0.031f/x * 0.051f/' "$source"
until_said "quick: swapped in" 1 10
window_png "$FX_WORK/quick.png"
said "optimised: swapped in" && fx_fail "the optimised build came before the quick picture was taken"
[ "$(peak "$FX_WORK/before.png" "$FX_WORK/quick.png")" != 0 ] || fx_fail "the quick stage drew the old picture"
until_said "optimised: swapped in" 1 20
window_png "$FX_WORK/optimised.png"
echo "quick against optimised, the largest difference of a channel: $(peak "$FX_WORK/quick.png" "$FX_WORK/optimised.png")"
awk -v p="$(peak "$FX_WORK/quick.png" "$FX_WORK/optimised.png")" 'BEGIN { exit !(p <= 1.5 / 255) }' ||
    fx_fail "the stages' pictures differ by more than one level"
grep "swapped in" "$FX_WORK/stderr"

# Refused by TinyCC (no 128-bit integers there): the optimising build alone, said once.
echo 'static unsigned __int128 Wide;' >>"$source"
until_said "optimised: swapped in" 2 20
said "the quick compiler refused" || fx_fail "the refusal was not said"
said "quick: swapped in" 2 && fx_fail "a refused source was swapped in by the quick stage"
sed -i 's/x \* 0.051f/x * 0.061f/' "$source"
until_said "optimised: swapped in" 3 20
[ "$(grep -c "the quick compiler refused" "$FX_WORK/stderr")" = 1 ] || fx_fail "the refusal was said again"

# Taken by TinyCC again: quick first once more.
sed -i '/__int128/d' "$source"
until_said "quick: swapped in" 2 10
kill -0 "$FX_PID" || fx_fail "the process is gone"
xdotool key Escape
fx_wait_end 5
[ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
echo "ok"
