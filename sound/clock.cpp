// The effect's clock: while music plays, the position the listener hears, as the device tells
// it, smoothed between the device's updates and never going backwards; else the timer.
#include "sound/music.h"

#include "fail/fail.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

struct SndClock {
    double trim;
    int32_t paused;
    int32_t fresh;      // the next reading is taken as it is: a start or a jump
    double smoothed;    // the heard position as the clock runs it, in seconds
    double lastTimer;   // the timer at the last reading
    double timerOffset; // what the timer is moved by where music stopped; 0 before any
    double lastGiven;   // the last time handed out, for the never-backwards rule
};
static const SndClock ClockAtStart = {0, 0, 1, 0, 0, 0, 0};
static SndClock Clock = ClockAtStart;

void SND_ResetClock(void) { Clock = ClockAtStart; }

// Speakers' latency is a fraction of a second: a trim past this, or one that is not a number at
// all, is a mistake that would stop the clock or send it to infinity.
#define SND_MAX_TRIM 10.0f

void SND_SetTrim(float seconds) {
    if (isfinite(seconds) && fabsf(seconds) <= SND_MAX_TRIM) {
        Clock.trim = seconds;
        return;
    }
    char why[160];
    snprintf(why, sizeof why,
             "SND_SetTrim(%g) refused: a trim is a number of seconds within -10 to 10; the "
             "clock is unchanged",
             (double)seconds);
    FAIL_Say(why);
    fprintf(stderr, "%s\n", why);
}

double SND_Clock(void) { return Clock.smoothed; }

// Where the music is heard now, in seconds: the device's count, or with no device the timer's
// pace from where the clock stands.
static double SND_HeardSeconds(double step) {
    int64_t frames = SND_Heard();
    return frames < 0 ? Clock.smoothed + step : (double)frames / SND_Music.rate;
}

double SND_Time(double timerSeconds) {
    if (!SND_MusicOn)
        return timerSeconds + Clock.timerOffset;
    double step = Clock.paused || Clock.fresh ? 0 : timerSeconds - Clock.lastTimer;
    Clock.lastTimer = timerSeconds;
    if (Clock.paused) // held where it stood, whatever the device still says
        return Clock.smoothed + Clock.trim > 0 ? Clock.smoothed + Clock.trim : 0;
    double heard = SND_HeardSeconds(step), running = Clock.smoothed + step;
    // Devices report in steps (a buffer, a period): the clock runs on the timer between them
    // and is drawn gently towards what they say; a large gap is a jump, taken at once.
    if (Clock.fresh || fabs(heard - running) > 0.1)
        running = heard;
    else
        running += (heard - running) * 0.05;
    Clock.fresh = 0;
    Clock.smoothed = running > Clock.lastGiven ? running : Clock.lastGiven;
    Clock.lastGiven = Clock.smoothed;
    double given = Clock.smoothed + Clock.trim;
    Clock.timerOffset = given - timerSeconds;
    return given > 0 ? given : 0.0;
}

// The clock starts anew with each piece of music.
void SND_ClockStart(void) {
    Clock.fresh = 1;
    Clock.smoothed = Clock.lastGiven = 0;
    Clock.paused = 0;
}

void SND_Pause(int32_t paused) {
    if (!SND_MusicOn || Clock.paused == paused)
        return;
    Clock.paused = paused;
    SND_Hold(paused);
}

void SND_Seek(double seconds) {
    if (!SND_MusicOn)
        return;
    int64_t frame = (int64_t)(seconds * SND_Music.rate);
    if (frame < 0 || !SND_MoveTo(frame))
        return;
    SND_Restart(frame);
    Clock.fresh = 1;
    Clock.smoothed = Clock.lastGiven = (double)frame / SND_Music.rate;
}

void SND_Cue(double seconds) {
    if (!SND_MusicOn)
        return;
    int64_t frame = (int64_t)llround(seconds * SND_Music.rate);
    if (llabs(frame - SND_MusicFrame) > SND_Music.rate / 100)
        SND_Seek(seconds);
}
