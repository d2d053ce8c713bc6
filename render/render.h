// The headless renderer: the framework started on the headless provider (platform/headless/: no
// display, no sound device, no display library linked), and frames drawn by
// the effect through the framework's own palette, conversion, presentation and readout, read
// back from the back buffer. The pictures, the reference tests and the recorder all use it.
#pragma once

#include "render/png.h"

#include <stdint.h>

// Starts the framework without a display. Returns 1, or 0 after its boxes (on standard error).
int32_t RND_Start(void);

// The effect's time for frame n at fps frames a second, the same for every tool that asks.
double RND_Seconds(int64_t n, double fps);

// The longest time the renderer and the recorder take: a day.
#define RND_MAX_SECONDS 86400

// A plain decimal number of 0 or more: digits with at most one point (no sign, exponent, hex or
// infinity), read by the framework's one reader of numbers.
bool RND_Number(const char *text, double *value);

// Reads "2.5" as 2.5 s and "17/30" as frame 17 at 30 frames a second, up to RND_MAX_SECONDS.
// False for anything else.
bool RND_ParseTime(const char *text, double *seconds);

// Draws the frame at seconds (with the frame-rate readout when asked) and reads the back buffer
// back as RGB. False, with the reason in why, when the effect threw or the back buffer cannot be
// locked.
bool RND_Frame(double seconds, bool readout, RgbImage *image, std::string *why);
