#!/usr/bin/env bash
# The live host with music: a copy of the beat effect plays its tune (its file found by the
# effect's name); P pauses picture and music together, Right moves both, and a saved change swaps
# the effect in with the music going on where it was.   Usage: livemusic.sh FXLIVE LOOK
. "$(dirname "$0")/lib.sh"
fxlive=$1
FX_LOOK=$2
fx_live_copy "$FX_ROOT/effect/beat.cpp"

still() { # two screenshots a moment apart are the same
    fx_ppm "$FX_WORK/s1.ppm"
    sleep 0.4
    fx_ppm "$FX_WORK/s2.ppm"
    [ "$("$FX_LOOK" diff "$FX_WORK/s1.ppm" "$FX_WORK/s2.ppm")" -eq 0 ]
}

fx_xstart 1024x768
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$FX_WORK/played.raw" fx_launch "$fxlive" "$source"
sleep 1.5
still && fx_fail "the picture does not move with the music"
xdotool key p
sleep 0.3
still || fx_fail "P did not hold the picture"
fx_ppm "$FX_WORK/paused.ppm"
xdotool key Right
sleep 0.5
fx_ppm "$FX_WORK/moved.ppm"
[ "$("$FX_LOOK" diff "$FX_WORK/paused.ppm" "$FX_WORK/moved.ppm")" -gt 0 ] ||
    fx_fail "Right did not move the music and the picture"
# A saved change while paused: the new effect draws the same moment, so the music went on
# from where it was instead of starting again.
sed -i 's|^// Beat:|// Beat (changed):|' "$source"
fx_until_swaps 1 || fx_fail "the change was not swapped in: $(cat "$FX_WORK/stderr")"
sleep 0.5
fx_ppm "$FX_WORK/swapped.ppm"
changed=$("$FX_LOOK" diff "$FX_WORK/moved.ppm" "$FX_WORK/swapped.ppm")
echo "pixels changed by the swap: $changed"
[ "$changed" -eq 0 ] || fx_fail "the music did not go on where it was across the swap"
# Saves the host refuses, a VIS_Init that returns 0 and one whose SND_Play fails: the old effect
# goes on with its music where it was heard (still paused: the same picture, below the notice
# that says the save was refused: the frame's rows from 20 down, at 2x from y 144 + 40).
below_notice() { convert "$1" -crop 1024x578+0+190 +repage "ppm:$2"; }
below_notice "$FX_WORK/swapped.ppm" "$FX_WORK/swapped-below.ppm"
refusals=0
for init in 'return 0;' 'return SND_Play("effect/beat/none.mod");'; do
    sed -i "s|^    return SND_Play(\"effect/beat/tune.mod\");.*|    $init|; s|^    return 0;$|    $init|" "$source"
    refusals=$((refusals + 1))
    for _ in $(seq 200); do
        [ "$(grep -c "was refused" "$FX_WORK/stderr" || true)" -ge "$refusals" ] && break
        sleep 0.1
    done
    [ "$(grep -c "was refused" "$FX_WORK/stderr" || true)" -ge "$refusals" ] ||
        fx_fail "\"$init\" was not refused: $(cat "$FX_WORK/stderr")"
    sleep 0.5
    fx_ppm "$FX_WORK/refused.ppm"
    below_notice "$FX_WORK/refused.ppm" "$FX_WORK/refused-below.ppm"
    changed=$("$FX_LOOK" diff "$FX_WORK/swapped-below.ppm" "$FX_WORK/refused-below.ppm")
    echo "pixels changed by the refused save ($init): $changed"
    [ "$changed" -eq 0 ] || fx_fail "after a refused save ($init) the music went elsewhere"
done
xdotool key p
sleep 0.5
still && fx_fail "P did not start picture and music again"
xdotool key Escape
fx_wait_end 5
[ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
echo ok
