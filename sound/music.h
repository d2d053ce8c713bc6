// What the player's files share: the music, and the device and clock beneath it.
#pragma once

#include "sound/decoder.h"
#include "sound/sound.h"

#include "platform/api.h"

extern SndDecoder SND_Music;
extern int32_t SND_MusicOn;
extern int64_t SND_MusicFrame; // frames read from the decoder since its start (or the last seek)

// Moves the decoder to that frame, or past its end into silence; 1, or 0 with no music or for a
// frame before the start.
int32_t SND_MoveTo(int64_t frame);

// The device's side (output.cpp): opened for the music just started, closed at its end.
void SND_Start(void);
void SND_Finish(void);

// Frames heard since the music's start, as the device tells it; -1 with no device.
int64_t SND_Heard(void);

// The device counts again from frame, with its queue emptied and refilled (a seek).
void SND_Restart(int64_t frame);

// Pauses (1) or resumes (0) the device.
void SND_Hold(int32_t paused);

// Where the clock stands in the music, in seconds, trim aside: what the last frame was given.
double SND_Clock(void);

// The clock's state for a new piece of music.
void SND_ClockStart(void);

// The clock as at the program's start, trim and all (SND_ClockStart keeps the trim).
void SND_ResetClock(void);
