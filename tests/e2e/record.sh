#!/usr/bin/env bash
# The recorder end to end, its files read back with FFmpeg's tools and compared with the
# renderer's own pictures. Usage: record.sh CASE BUILD_DIR
. "$(dirname "$0")/lib.sh"
case_name=$1 build=$2
work=$FX_WORK
cd "$work"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

frames_of() {
    ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames \
        -of default=noprint_wrappers=1:nokey=1 "$1"
}

# Frame n of a video as an RGB picture.
# Frame 30 of a lossy 30 fps recording of the plasma at 3x against the renderer's exact picture:
# at least 35 dB.
near_exact() {
    frame_of "$1" 30 got.png
    "$build/plasma_render" --out want.png 30/30
    convert want.png -filter point -resize 300% want3.png
    psnr=$(compare -metric PSNR want3.png got.png null: 2>&1 || true)
    echo "PSNR of frame 30: $psnr dB"
    awk -v p="$psnr" 'BEGIN { exit !(p >= 35) }' || fail "PSNR $psnr below 35 dB"
}

frame_of() {
    ffmpeg -v error -y -i "$1" -vf "select=eq(n\\,$2)" -vframes 1 -pix_fmt rgb24 "$3"
}

# How many pixels differ between two pictures.
differing() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Records and expects that status, a message on standard error, and no file left behind.
refused() {
    local status=$1 file=$2
    shift 2
    local rc=0
    "$@" 2>err || rc=$?
    echo "$* -> $rc: $(head -c 300 err)"
    [ "$rc" -eq "$status" ] || fail "exit status $rc, expected $status"
    [ -s err ] || fail "no message"
    ! ls "$file"* >/dev/null 2>&1 || fail "left $(ls "$file"*)"
}

case $case_name in
lossless)
    # Every frame of a lossless recording is the renderer's picture at n / 30 s, exactly: an
    # 8-bit and a 32-bit effect.
    for effect in plasma rings; do
        "$build/${effect}_render" --record "$effect.mkv" --seconds 2 --fps 30 2>/dev/null
        [ "$(frames_of "$effect.mkv")" = 60 ] || fail "$effect: $(frames_of "$effect.mkv") frames"
        ffmpeg -v error -i "$effect.mkv" -pix_fmt rgb24 "got-%02d.png" # numbered from 1
        for n in $(seq 0 59); do
            "$build/${effect}_render" --out want.png "$n/30"
            d=$(differing want.png "got-$(printf %02d $((n + 1))).png")
            [ "$d" = 0 ] || fail "$effect frame $n: $d pixels differ"
        done
        echo "ok: $effect.mkv, 60 frames, exact"
    done
    ;;
mp4)
    "$build/plasma_render" --record plasma.mp4 --seconds 2 --fps 30 2>/dev/null
    size=$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height,pix_fmt \
        -of csv=p=0 plasma.mp4)
    [ "$size" = "h264,960,720,yuv420p" ] || fail "stream $size"
    [ "$(frames_of plasma.mp4)" = 60 ] || fail "$(frames_of plasma.mp4) frames"
    colours=$(ffprobe -v error -select_streams v:0 -show_entries \
        stream=color_range,color_space,color_transfer,color_primaries -of csv=p=0 plasma.mp4)
    [ "$colours" = "tv,bt709,bt709,bt709" ] || fail "the colour description is $colours"
    python3 -c "import sys; d = open('plasma.mp4', 'rb').read(); sys.exit(not 0 <= d.find(b'moov') < d.find(b'mdat'))" ||
        fail "the index (moov) does not come before the pictures (mdat)"
    duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 plasma.mp4)
    awk -v d="$duration" 'BEGIN { exit !(d > 1.99 && d < 2.01) }' || fail "duration $duration"
    near_exact plasma.mp4
    ;;
webm)
    # What browsers play besides MP4: VP9 and, with music, Vorbis, as long as asked, near the
    # exact picture.
    "$build/beat_render" --record beat.webm --seconds 2 --fps 30 2>/dev/null
    codecs=$(ffprobe -v error -show_entries stream=codec_name -of csv=p=0 beat.webm | tr '\n' ' ')
    [ "$codecs" = "vp9 vorbis " ] || fail "streams $codecs"
    [ "$(frames_of beat.webm)" = 60 ] || fail "$(frames_of beat.webm) frames"
    duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 beat.webm)
    awk -v d="$duration" 'BEGIN { exit !(d > 1.99 && d < 2.02) }' || fail "duration $duration"
    "$build/plasma_render" --record plasma.webm --seconds 2 --fps 30 2>/dev/null
    near_exact plasma.webm
    ;;
gif)
    # 30 fps: each frame at its own time, rounded to the hundredth GIF counts in: delays of 3, 3
    # and 4 hundredths that add up to the whole second, frame n the effect at n / 30 s.
    "$build/plasma_render" --record plasma.gif --seconds 1 --fps 30 2>err
    [ "$(identify plasma.gif | wc -l)" = 30 ] || fail "$(identify plasma.gif | wc -l) frames"
    delays=$(identify -format '%T\n' plasma.gif)
    [ "$(sort -u <<<"$delays" | tr '\n' ' ')" = "3 4 " ] || fail "delays $(tr '\n' ' ' <<<"$delays")"
    [ "$(awk "{ s += \$1 } END { print s }" <<<"$delays")" = 100 ] || fail "the delays do not add up to 1 s"
    python3 - <<<"$delays" <<'PY' || fail "a frame is shown more than 5 ms from its time"
import sys
delays = [int(d) for d in sys.stdin.read().split()]
start = 0
for n, d in enumerate(delays):
    assert abs(start * 10 - n * 1000 / 30) <= 5, (n, start)
    start += d
PY
    grep -aq NETSCAPE2.0 plasma.gif || fail "the GIF does not loop"
    for n in 0 10 29; do
        frame_of plasma.gif "$n" got.png
        "$build/plasma_render" --out want.png "$n/30"
        d=$(differing want.png got.png)
        [ "$d" = 0 ] || fail "GIF frame $n: $d pixels differ"
    done
    # Past 50 fps delays would fall under two hundredths: whole hundredths, and it is said.
    "$build/plasma_render" --record fast.gif --seconds 1 --fps 60 2>err
    grep -q "60 fps becomes 50 fps" err || fail "the changed rate was not said: $(cat err)"
    [ "$(identify -format '%T\n' fast.gif | sort -u)" = 2 ] || fail "delays are not 2/100 s"
    # A 32-bit effect goes through a palette of its own for each frame, all 256 entries used
    # where the frame has more colours.
    "$build/rings_render" --record rings.gif --seconds 0.5 --fps 50 2>/dev/null
    [ "$(identify rings.gif | wc -l)" = 25 ] || fail "rings: $(identify rings.gif | wc -l) frames"
    frame_of rings.gif 10 ring.png
    [ "$(identify -format '%k' ring.png)" = 256 ] || fail "rings: $(identify -format '%k' ring.png) colours in frame 10"
    ;;
progress)
    # On a terminal, a line that counts frames; elsewhere one summary line alone.
    script -qec "$build/plasma_render --record p.mkv --seconds 2 --fps 30" /dev/null >tty.txt
    grep -q "frame 60 of 60" tty.txt || fail "no progress line on a terminal: $(cat tty.txt)"
    "$build/plasma_render" --record q.mkv --seconds 2 --fps 30 2>err
    [ "$(wc -l <err)" = 1 ] && grep -q "60 frames of 320x240 at 30 fps" err ||
        fail "not one summary line: $(cat err)"
    ;;
pngs)
    "$build/fire_render" --record 'fire-%04d.png' --seconds 0.5 --fps 20 2>/dev/null
    [ "$(ls fire-*.png | wc -l)" = 10 ] || fail "$(ls fire-*.png | wc -l) pictures"
    "$build/fire_render" --out want.png 9/20
    [ "$(differing want.png fire-0009.png)" = 0 ] || fail "picture 9 differs"
    ;;
interrupt)
    # Stopped part of the way, the file is closed properly and plays what was recorded, and the
    # exit status says it was cut short, as a shell says it: 128 + the signal's number.
    for case in "INT 130" "TERM 143" "HUP 129"; do
        read -r signal status <<<"$case"
        "$build/plasma_render" --record long.mp4 --seconds 600 --fps 60 2>err &
        pid=$!
        sleep 2
        kill -"$signal" "$pid"
        rc=0
        wait "$pid" || rc=$?
        [ "$rc" -eq "$status" ] || fail "SIG$signal: exit status $rc, not $status"
        frames=$(frames_of long.mp4)
        echo "SIG$signal: $frames frames, exit status $rc; $(tail -1 err)"
        [ "$frames" -gt 0 ] || fail "SIG$signal: no frames"
        ls ./*.partial >/dev/null 2>&1 && fail "the partial file was left"
        rm -f long.mp4
    done
    # A signal while the effect is still starting (a long start-up, as a large effect's) stops
    # the recording as soon as it has started.
    for signal in INT TERM; do
        FX_SLOW_INIT=1500 "$build/tests/hooks_render" --record early.mkv --seconds 600 2>err &
        pid=$!
        sleep 0.5
        kill -"$signal" "$pid"
        timeout 10 tail --pid="$pid" -f /dev/null || { kill -9 "$pid"; fail "SIG$signal at the start was ignored"; }
        rc=0
        wait "$pid" || rc=$?
        echo "SIG$signal while starting: exit status $rc; $(tail -1 err)"
        [ "$rc" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal at the start: exit status $rc"
        [ ! -e early.mkv ] || fail "SIG$signal at the start left early.mkv of $(stat -c %s early.mkv) bytes"
        ls ./*.partial >/dev/null 2>&1 && fail "SIG$signal at the start left the partial file"
    done
    # Two recorders of one name: each has its own partial file, both finish, the file is whole.
    "$build/plasma_render" --record same.mkv --seconds 3 --fps 30 2>err1 &
    first=$!
    sleep 1
    "$build/plasma_render" --record same.mkv --seconds 3 --fps 30 2>err2 || fail "the second failed: $(cat err2)"
    wait "$first" || fail "the first failed: $(cat err1)"
    [ "$(frames_of same.mkv)" = 90 ] || fail "same.mkv has $(frames_of same.mkv) frames"
    ;;
bad)
    p="$build/plasma_render"
    refused 2 out.avi "$p" --record out.avi
    refused 2 out "$p" --record out
    refused 2 out.mp4 "$p" --record out.mp4 --fps 0
    refused 2 out.mp4 "$p" --record out.mp4 --fps 1001
    refused 2 out.mp4 "$p" --record out.mp4 --fps 2.5
    refused 2 out.mp4 "$p" --record out.mp4 --seconds 0
    refused 2 out.mp4 "$p" --record out.mp4 --seconds -3
    refused 2 out.mp4 "$p" --record out.mp4 --seconds nan
    refused 2 out.mp4 "$p" --record out.mp4 --scale 0
    refused 2 out.mp4 "$p" --record out.mp4 --scale 17
    refused 2 out.mp4 "$p" --record out.mp4 --speed 2
    refused 2 out.mp4 "$p" --record out.mp4 --fps
    refused 2 nowhere/out.mp4 "$p" --record nowhere/out.mp4
    refused 2 'x-%d-%d.png' "$p" --record 'x-%d-%d.png'
    refused 2 'p-%d.jpg' "$p" --record 'p-%d.jpg'
    refused 2 'p-%d.mp4' "$p" --record 'p-%d.mp4'
    refused 2 out.mp4 "$p" --record out.mp4 --seconds 0x10
    refused 2 out.mp4 "$p" --record out.mp4 --seconds 1e3
    refused 2 out.mp4 "$p" --record out.mp4 --size 1920
    refused 2 out.mp4 "$p" --record out.mp4 --size 1x1080
    refused 2 out.mp4 "$p" --record out.mp4 --size 1920x1080x2
    refused 2 out.mp4 "$p" --record out.mp4 --size 9000x10
    refused 2 out.mp4 "$p" --record out.mp4 --scale 2 --size 640x480
    refused 2 out.mp4 "$p" --record out.mp4 --quality 0
    refused 2 out.mp4 "$p" --record out.mp4 --quality 52
    refused 2 out.mp4 "$p" --record out.mp4 --quality 20.5
    mkdir folder.mkv
    start=$(date +%s%N)
    refused 2 folder.mkv. "$p" --record folder.mkv --seconds 600
    [ $((($(date +%s%N) - start) / 1000000)) -lt 3000 ] || fail "a folder's name was refused only late"
    refused 1 out.mkv env FX_THROW=init "$build/tests/hooks_render" --record out.mkv
    refused 1 out.mkv env FX_THROW=frame "$build/tests/hooks_render" --record out.mkv
    # What a refusal says is what the option wants.
    for said in "--seconds -3|must be more than 0" "p-%05d.mp4|a %d pattern numbers PNG pictures" \
        "--fps -2|must be a whole number from 1"; do
        args=${said%%|*} words=${said#*|}
        case $args in
        --*) "$p" --record out.mp4 $args 2>err || true ;;
        *) "$p" --record "$args" 2>err || true ;;
        esac
        grep -qF -- "$words" err || fail "\"$args\" did not say \"$words\": $(cat err)"
    done
    # A % that starts no pattern is part of a video's name; an odd size is made even, said.
    "$p" --record '100%.mp4' --seconds 0.2 --size 321x241 2>err || fail "100%.mp4: $(cat err)"
    [ -s '100%.mp4' ] || fail "100%.mp4 was not written"
    grep -qF "320x240 rather than 321x241" err || fail "the even size was not said: $(cat err)"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
