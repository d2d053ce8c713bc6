#!/usr/bin/env bash
# The beat effect plays its tune: through SDL's disk audio driver, which writes what the program
# played to a file, and with no audio device at all, where it says so once and runs on the timer.
# "end": a module played to its end with no error.   Usage: sound.sh CASE BEAT LOOK MODEND
. "$(dirname "$0")/lib.sh"
case_name=$1 program=$2
FX_LOOK=$3
fx_xstart 1024x768
case $case_name in
disk)
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$FX_WORK/played.raw" fx_launch "$program"
    sleep 3
    xdotool key Escape
    fx_wait_end 5
    [ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
    grep -q "No audio device" "$FX_WORK/stderr" && fx_fail "the disk device was not used"
    bytes=$(stat -c %s "$FX_WORK/played.raw")
    # 48000 stereo 16-bit frames a second: about 3 s played, not a queue's worth ahead of time.
    seconds=$(python3 -c "print(round($bytes / 192000, 2))")
    echo "played: $bytes bytes, $seconds s"
    python3 -c "import sys; s = $seconds; sys.exit(0 if 1.5 < s < 4.5 else 1)" ||
        fx_fail "$seconds s of sound for about 3 s of running"
    loud=$(python3 -c "
import struct
data = open('$FX_WORK/played.raw', 'rb').read()
samples = struct.unpack('<%dh' % (len(data) // 2), data[:len(data) // 2 * 2])
print(sum(1 for v in samples if abs(v) > 1000))")
    echo "samples louder than 1000: $loud"
    [ "$loud" -gt 10000 ] || fx_fail "what was played is (almost) silent"
    ;;
nodevice)
    SDL_AUDIODRIVER=none-such fx_launch "$program"
    sleep 1
    fx_ppm "$FX_WORK/a.ppm"
    sleep 0.5
    fx_ppm "$FX_WORK/b.ppm"
    moved=$("$FX_LOOK" diff "$FX_WORK/a.ppm" "$FX_WORK/b.ppm")
    echo "pixels changed over half a second: $moved"
    [ "$moved" -gt 100 ] || fx_fail "the picture does not follow the music's rows"
    xdotool key Escape
    fx_wait_end 5
    [ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
    said=$(grep -c "No audio device" "$FX_WORK/stderr" || true)
    [ "$said" -eq 1 ] || fx_fail "said $said times that there is no audio device, not once"
    # A machine with no sound card and no sound server: that one line, and none of ALSA's noise.
    if ! grep -qsv "no soundcards" /proc/asound/cards; then
        unset SDL_AUDIODRIVER
        export PULSE_SERVER=unix:$FX_WORK/no-server
        fx_launch "$program"
        sleep 1
        xdotool key Escape
        fx_wait_end 5
        grep -q "No audio device" "$FX_WORK/stderr" || fx_fail "no word of the missing device"
        grep -iE "alsa|play stream" "$FX_WORK/stderr" && fx_fail "a sound library's noise on standard error"
        echo "ok: no card, no server: one line"
    fi
    ;;
end)
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$FX_WORK/played.raw" fx_launch "$4"
    for _ in $(seq 60); do
        grep -q "past the end" "$FX_WORK/stdout" && break
        sleep 0.1
    done
    cat "$FX_WORK/stdout"
    grep -q "last row" "$FX_WORK/stdout" || fx_fail "the player never reached the last row"
    grep -q "past the end" "$FX_WORK/stdout" || fx_fail "the music did not reach its end"
    xdotool key Escape
    fx_wait_end 5
    [ "$FX_RC" -eq 0 ] || fx_fail "exit code $FX_RC after Esc"
    ;;
esac
echo ok
