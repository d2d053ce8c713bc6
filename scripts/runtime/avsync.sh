# Sourced by the measurement and the test of the picture against the sound heard.
#
# A probe (tests/probes/avclock.cpp) plays a click every quarter second and paints each frame in
# the colour of the time it was given; `heard` (tests/tools/heard.cpp) watches a pixel of the
# screen and listens to the sound server's null sink at once, on one clock. For each frame shown,
# first seen at W with time T, music time 0 was due at W - T; for each click at music time C, heard
# at H, it was heard at H - C. The difference of their medians is how much later the sound is
# heard than the picture says: 0 when the clock is the heard position.

# fx_avsync_run HEARD WORK PROGRAM [wine]: runs the probe for 10 s (under Wine with "wine", after
# scripts/runtime/wine.sh and a prefix) on the sound server of scripts/runtime/pulse.sh and the
# virtual X server of 1024 x 768, its middle watched, and prints the sound's lateness in
# milliseconds.
fx_avsync_run() {
    local heard=$1 work=$2 program=$3 how=${4:-} watcher
    "$heard" 12 fxnull.monitor 512 384 >"$work/events" &
    watcher=$!
    sleep 0.5
    if [ "$how" = wine ]; then
        timeout 10 "$FX_WINE" "$program" >/dev/null 2>&1 || true
        timeout 20 "$FX_WINESERVER" -k 2>/dev/null || true
    else
        SDL_AUDIODRIVER=pulseaudio timeout 10 "$program" >/dev/null 2>&1 || true
    fi
    wait "$watcher"
    python3 - "$work/events" <<'PY'
import statistics, sys
shown, heard = [], []
for line in open(sys.argv[1]):
    word = line.split()
    if word[0] == "shown" and int(word[2], 16):
        shown.append(float(word[1]) - int(word[2], 16) / 10000)
    elif word[0] == "heard":
        heard.append(float(word[1]))
if len(shown) < 50 or len(heard) < 10:
    print("too few frames (%d) or clicks (%d) to tell" % (len(shown), len(heard)))
    sys.exit(1)
picture = statistics.median(shown[1:])
# Each click's music time: the quarter second nearest to where the picture puts it.
sound = statistics.median(h - round((h - picture) * 4) / 4 for h in heard)
print("%+.1f" % ((sound - picture) * 1000))
PY
}
