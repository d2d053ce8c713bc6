// The running order: which part shows when, and the fades, from the demo's tracks; without keys
// on "part", the parts in equal shares of the music, each crossfading into the next.
#include "demo/demo.h"

#include "sync/sync.h"

#include <math.h>

static int32_t PartTrack = -1, FadeTrack = -1, FlashTrack = -1, EndTrack = -1;
static double MusicSeconds; // 0: no music, or none of known length

// A part's share of the whole without keys, and the crossfade at its end.
static const double SecondsEachWithoutMusic = 20;
static const double CrossfadeSeconds = 1;

void DEMO_StartOrder(double musicSeconds) {
    PartTrack = SYNC_Track("part");
    FadeTrack = SYNC_Track("fade");
    FlashTrack = SYNC_Track("flash");
    EndTrack = SYNC_Track("end");
    for (int32_t track : {PartTrack, FadeTrack, FlashTrack, EndTrack}) // each means something at 0
        SYNC_Optional(track);
    MusicSeconds = musicSeconds > 0 ? musicSeconds : 0;
}

static double DEMO_Clamp(double value) {
    double last = DemoPartCount - 1;
    if (!(value > 0)) // NaN too
        return 0;
    return value < last ? value : last;
}

// Equal shares: in share i, the part i, and over the share's last second (a share shorter than
// two seconds: its last half) the crossfade into part i + 1.
static double DEMO_Shares(double seconds) {
    int32_t n = DemoPartCount;
    double share = MusicSeconds > 0 ? MusicSeconds / n : SecondsEachWithoutMusic;
    double fadeFor = share >= 2 * CrossfadeSeconds ? CrossfadeSeconds : share / 2;
    double i = floor(seconds / share);
    double into = seconds - i * share, fadeFrom = share - fadeFor;
    double value = i + (into > fadeFrom ? (into - fadeFrom) / fadeFor : 0);
    return DEMO_Clamp(value);
}

double DEMO_PartAt(float seconds) {
    if (SYNC_KeyCount(PartTrack) > 0)
        return DEMO_Clamp(SYNC_Get(PartTrack));
    return DEMO_Shares(seconds);
}

float DEMO_FadeNow(void) { return SYNC_Get(FadeTrack); }

float DEMO_FlashNow(void) { return SYNC_Get(FlashTrack); }

int32_t DEMO_Over(float seconds) {
    return (MusicSeconds > 0 && seconds >= MusicSeconds) || SYNC_Get(EndTrack) >= 1;
}
