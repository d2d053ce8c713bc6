// The effect's clock: while music plays, the position the listener hears, as the device tells
// it, smoothed between the device's updates and never going backwards; else the timer.
#include "sound/music.h"

#include "fail/fail.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

static double Trim;
static int32_t Paused;
static int32_t Fresh = 1;  // the next reading is taken as it is: a start or a jump
static double Smoothed;    // the heard position as the clock runs it, in seconds
static double LastTimer;   // the timer at the last reading
static double TimerOffset; // what the timer is moved by where music stopped; 0 before any
static double LastGiven;   // the last time handed out, for the never-backwards rule

// Speakers' latency is a fraction of a second: a trim past this, or one that is not a number at
// all, is a mistake that would stop the clock or send it to infinity.
#define SND_MAX_TRIM 10.0f

void SND_SetTrim(float seconds) {
    if (isfinite(seconds) && fabsf(seconds) <= SND_MAX_TRIM) {
        Trim = seconds;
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

double SND_Clock(void) { return Smoothed; }

// Where the music is heard now, in seconds: the device's count, or with no device the timer's
// pace from where the clock stands.
static double SND_HeardSeconds(double step) {
    int64_t frames = SND_Heard();
    return frames < 0 ? Smoothed + step : (double)frames / SND_Music.rate;
}

double SND_Time(double timerSeconds) {
    if (!SND_MusicOn)
        return timerSeconds + TimerOffset;
    double step = Paused || Fresh ? 0 : timerSeconds - LastTimer;
    LastTimer = timerSeconds;
    if (Paused) // held where it stood, whatever the device still says
        return Smoothed + Trim > 0 ? Smoothed + Trim : 0;
    double heard = SND_HeardSeconds(step), running = Smoothed + step;
    // Devices report in steps (a buffer, a period): the clock runs on the timer between them
    // and is drawn gently towards what they say; a large gap is a jump, taken at once.
    if (Fresh || fabs(heard - running) > 0.1)
        running = heard;
    else
        running += (heard - running) * 0.05;
    Fresh = 0;
    Smoothed = running > LastGiven ? running : LastGiven;
    LastGiven = Smoothed;
    double given = Smoothed + Trim;
    TimerOffset = given - timerSeconds;
    return given > 0 ? given : 0.0;
}

// The clock starts anew with each piece of music.
void SND_ClockStart(void) {
    Fresh = 1;
    Smoothed = LastGiven = 0;
    Paused = 0;
}

void SND_Pause(int32_t paused) {
    if (!SND_MusicOn || Paused == paused)
        return;
    Paused = paused;
    SND_Hold(paused);
}

void SND_Seek(double seconds) {
    if (!SND_MusicOn)
        return;
    int64_t frame = (int64_t)(seconds * SND_Music.rate);
    if (frame < 0 || !SND_MoveTo(frame))
        return;
    SND_Restart(frame);
    Fresh = 1;
    Smoothed = LastGiven = (double)frame / SND_Music.rate;
}

void SND_Cue(double seconds) {
    if (!SND_MusicOn)
        return;
    int64_t frame = (int64_t)llround(seconds * SND_Music.rate);
    if (llabs(frame - SND_MusicFrame) > SND_Music.rate / 100)
        SND_Seek(seconds);
}
