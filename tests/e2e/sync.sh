#!/usr/bin/env bash
# Recordings carry the music in step with the pictures: a tone from exactly 2 s and a white frame
# from 2 s, read back with FFmpeg, meet within half a frame, at 25, 30000/1001 and 60 fps, for
# music at 44.1 and 48 kHz, in MP4 (AAC) and Matroska (FLAC); the sound is exactly the frames'
# span; --no-audio leaves it out.   Usage: sync.sh SYNC44_RENDER SYNC48_RENDER
. "$(dirname "$0")/lib.sh"
work=$FX_WORK
status=0
for program in "$@"; do
    rate=$(basename "$program" | sed 's/^sync\([0-9]*\)_render$/\1/')
    rate=$([ "$rate" = 44 ] && echo 44100 || echo 48000)
    for fps in 25 30000/1001 60; do
        for kind in mp4 mkv; do
            file=$work/s.$kind
            "$program" --record "$file" --seconds 3 --fps "$fps" --scale 1 2>/dev/null
            # The first bright picture and the first loud sample, each as a time.
            frames=$(ffmpeg -v error -i "$file" -map 0:v -vf scale=4:4,format=gray -f rawvideo - | od -An -v -tu1 -w16 |
                awk '{ s = 0; for (i = 1; i <= NF; i++) s += $i }
                     s / NF > 128 && found == "" { found = NR - 1 } END { print found }')
            ffmpeg -v error -y -i "$file" -map 0:a -ac 1 -f s16le "$work/sound.raw"
            verdict=$(python3 - "$work/sound.raw" "$rate" "$fps" "$frames" "$file" "$kind" <<'PY'
import json, struct, subprocess, sys
raw, rate, fps, flash, path, kind = sys.argv[1:]
rate, flash = int(rate), int(flash)
num, den = (int(x) for x in (fps.split("/") + ["1"])[:2])
data = open(raw, "rb").read()
samples = struct.unpack("<%dh" % (len(data) // 2), data)
onset = next(i for i, v in enumerate(samples) if abs(v) > 0.4 * 32768)
t_sound, t_picture = onset / rate, flash * den / num
frames = int(subprocess.check_output(["ffprobe", "-v", "error", "-count_packets", "-select_streams", "v",
    "-show_entries", "stream=nb_read_packets", "-of", "csv=p=0", path]).decode().strip())
if kind == "mp4":  # the container's own count: AAC's last frame is padded, its length said there
    count = int(subprocess.check_output(["ffprobe", "-v", "error", "-select_streams", "a",
        "-show_entries", "stream=duration_ts", "-of", "csv=p=0", path]).decode().strip())
else:
    count = len(samples)
span = frames * den * rate // num
gap = abs(t_sound - t_picture)
ok = gap <= 0.5 * den / num and count == span
print("%s %s fps %d Hz: tone at %.4f s, flash at %.4f s (%.1f ms apart), %d sound frames for %d pictures (%d expected) %s"
      % (kind, fps, rate, t_sound, t_picture, gap * 1000, count, frames, span, "ok" if ok else "FAIL"))
PY
)
            echo "$verdict"
            case $verdict in *FAIL) status=1 ;; esac
        done
    done
done
# No sound where it is not wanted.
"$1" --record "$work/quiet.mkv" --seconds 1 --scale 1 --no-audio 2>/dev/null
streams=$(ffprobe -v error -show_entries stream=codec_type -of csv=p=0 "$work/quiet.mkv" | tr '\n' ' ')
echo "--no-audio: streams $streams"
[ "$streams" = "video " ] || status=1
exit $status
