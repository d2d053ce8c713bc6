// The live clock: the loop's time shifted by the keys, or held while paused. P pauses and goes
// on, Left and Right step a second back and forth (a tenth with Shift), Home goes back to 0.
// While music plays, the keys pause and move the music, whose heard position is the time.
#include "live/live.h"

#include "sound/sound.h"

#include <SDL.h>

static bool Paused;
static float PausedAt; // the effect's time while paused
static float Offset;   // the effect's time less the loop's while running
static float LastLoop; // the loop's time at the last frame

float LIV_EffectTime(float loopSeconds) {
    LastLoop = loopSeconds;
    if (SND_Playing())
        return loopSeconds; // the music's own clock, paused and moved with it
    float at = Paused ? PausedAt : loopSeconds + Offset;
    return at < 0 ? 0 : at;
}

static void LIV_SetTime(float at) {
    at = at < 0 ? 0 : at;
    if (Paused)
        PausedAt = at;
    else
        Offset = at - LastLoop;
}

static float LIV_Now(void) { return Paused ? PausedAt : LastLoop + Offset; }

// The music paused and moved with the picture.
static void LIV_MusicKey(uintptr_t key, float step) {
    float now = LastLoop;
    switch (key) {
    case 'P': Paused = !Paused, SND_Pause(Paused); break;
    case 0x25: SND_Seek(now - step > 0 ? now - step : 0); break;
    case 0x27: SND_Seek(now + step); break;
    case 0x24: SND_Seek(0); break;
    }
}

void LIV_ClockKey(uintptr_t key) {
    float step = (SDL_GetModState() & KMOD_SHIFT) ? 0.1f : 1.0f;
    if (SND_Playing())
        return LIV_MusicKey(key, step);
    switch (key) {
    case 'P':
        if (Paused)
            Offset = PausedAt - LastLoop;
        else
            PausedAt = LIV_Now() < 0 ? 0 : LIV_Now();
        Paused = !Paused;
        break;
    case 0x25: LIV_SetTime(LIV_Now() - step); break; // Left
    case 0x27: LIV_SetTime(LIV_Now() + step); break; // Right
    case 0x24: LIV_SetTime(0); break;                // Home
    }
}
