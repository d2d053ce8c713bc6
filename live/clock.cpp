// The live clock: the loop's time shifted by the keys, or held while paused. P pauses and goes
// on, Left and Right step a second back and forth (a tenth with Shift), Home goes back to 0.
// While music plays, the keys pause and move the music, whose heard position is the time.
#include "live/sync.h"

#include "fxframe.h"
#include "sound/sound.h"

static bool Paused;
static double PausedAt; // the effect's time while paused
static double Offset;   // the effect's time less the loop's while running
static double LastLoop; // the loop's time at the last frame

double LIV_EffectTime(double loopSeconds) {
    LastLoop = loopSeconds;
    if (SND_Playing())
        return loopSeconds; // the music's own clock, paused and moved with it
    double at = Paused ? PausedAt : loopSeconds + Offset;
    return at < 0 ? 0 : at;
}

static void LIV_SetTime(double at) {
    at = at < 0 ? 0 : at;
    if (Paused)
        PausedAt = at;
    else
        Offset = at - LastLoop;
}

static double LIV_Now(void) { return Paused ? PausedAt : LastLoop + Offset; }

void LIV_Hold(bool paused) {
    if (paused == Paused)
        return;
    if (SND_Playing())
        SND_Pause(paused);
    else if (Paused)
        Offset = PausedAt - LastLoop;
    else
        PausedAt = LIV_Now() < 0 ? 0 : LIV_Now();
    Paused = paused;
}

bool LIV_Held(void) { return Paused; }

void LIV_GoTo(double seconds) {
    seconds = seconds < 0 ? 0 : seconds;
    if (SND_Playing())
        SND_Seek(seconds); // the music, whose heard position is the time
    else
        LIV_SetTime(seconds);
}

void LIV_ClockKey(int32_t key) {
    double step = KEY_Down(KEY_SHIFT) ? 0.1 : 1.0;
    double now = SND_Playing() ? LastLoop : LIV_Now();
    switch (key) {
    case 'P': LIV_Hold(!Paused); break;
    case KEY_LEFT: LIV_GoTo(now - step); break;
    case KEY_RIGHT: LIV_GoTo(now + step); break;
    case KEY_HOME: LIV_GoTo(0); break;
    default: return;
    }
    LIV_SyncSeeked();
}
