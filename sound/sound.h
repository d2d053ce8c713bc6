// Music built into the program: played through the system's wave output, its heard position the
// effect's clock. Ogg Vorbis, and tracker modules (MOD, S3M, XM, IT) where the build has a
// module player.
#pragma once

#include "fxframe.h"

#include "platform/api.h"

#include "data/table.h"

#include <stdint.h>

// The effect's side (SND_Play, SND_Stop...) is in fxframe.h; here, the framework's.

// SND_UseVorbis and SND_UseModule, which make a decoder available to SND_Play, are in
// data/table.h, which the build's tables of files call.

// The effect's time for a frame: the music's heard position, or, with no music, timerSeconds
// (the seconds since the loop started) moved on from where the music left off.
double SND_Time(double timerSeconds);

// The window told of each buffer the device has played (MM_WOM_DONE), given by the shell before
// any music starts.
void SND_SetWindow(HWND window);

// Whether music is playing (or paused).
int32_t SND_Playing(void);

// Keeps the device's buffers filled; called with each frame and each MM_WOM_DONE message.
void SND_Feed(void);

// Pauses (1) or resumes (0) the music with its clock; the live host's P.
void SND_Pause(int32_t paused);

// Moves the music, and its clock, to seconds from its start; the live host's seeking.
void SND_Seek(double seconds);

// For a host that swaps one effect for another: while keeping (1), SND_Stop leaves the music
// playing, and SND_Play of the music playing goes on from where it is heard. SND_Keep(0) ends
// that, and stops the music if no SND_Play asked for it meanwhile.
void SND_Keep(int32_t keeping);

// At the program's end: whatever music still plays, kept or left by an effect that never stopped
// it, stops and its device is closed, before the process goes.
void SND_End(void);

// The music's whole length in seconds; 0 with none, or where its decoder cannot tell.
double SND_Length(void);

// In a demo, the name of the part whose hook runs now (null between hooks): while one runs, its
// SND_Play and SND_Stop leave the demo's music as it is (SND_Play returns 1), said once on
// standard error.
void SND_SetGuest(const char *part);

// A decoder's output: stereo 16-bit frames at SND_Rate() a second, for the recorder, which
// decodes the music into its file instead of playing it. Reads count frames from the music's
// present place into out (silence past its end or with none); returns count.
int32_t SND_Render(int16_t *out, int32_t count);

// Moves the music to seconds from its start unless it is there already (within 10 ms): the
// renderer's, before each picture, so that a module's order and row are those of the picture's
// time, while a recording that reads the music frame by frame goes on without a jump.
void SND_Cue(double seconds);

// The music's sample rate, 0 with none.
int32_t SND_Rate(void);

// 1 in the renderer and the recorder: music is decoded for them, never played on a device.
extern int32_t SND_Silent;
