// The display device: the screen taken in one of three ways, the surface every frame is drawn on,
// and the frame-rate readout.
#pragma once

#include "fxframe.h"

#include "platform/api.h"

#include <stdint.h>

// How the frame reaches the screen. Whatever the path, BackSurface is the frame's own size.
#define DDRAW_EXCLUSIVE 1 // the mode asked for, a flipping chain; frames are drawn in its back
#define DDRAW_SCALED 2    // a larger listed mode; the frame is blitted, scaled, into the chain
#define DDRAW_DESKTOP 3   // no mode change: the frame is blitted, scaled, into the window

extern IDirectDraw7 *DDrawObject;
extern IDirectDrawSurface7 *PrimarySurface; // the visible surface
extern IDirectDrawSurface7 *BackSurface;    // every frame is drawn here
extern float Fps;                           // last figure; 0 until a window closes
extern DWORD FpsTick;                       // GetTickCount() at the start of the window
extern int64_t FpsFrames;                   // frames flipped in the window; never overflows
extern int32_t FpsVisible;                  // 1 while the readout is shown

// The rest of the device's state, one struct: a test or a host starts it afresh as a whole.
struct DisplayFrame {
    HWND window;
    int32_t width, height, depth;  // the frame's, as DDRAW_Init was given them
    int32_t modeWidth, modeHeight; // scaled path: the display mode set
};
struct DisplayState {
    DisplayFrame frame;
    int32_t path;     // DDRAW_EXCLUSIVE, _SCALED or _DESKTOP; 0 while closed
    int32_t windowed; // 1: an ordinary window; set before DDRAW_Init
    int32_t backDepth; // BackSurface's bits a pixel: the frame's, or the desktop's if it differs
    IDirectDrawSurface7 *chainBack; // scaled path: the chain's back buffer
    IDirectDrawClipper *clipper;    // desktop path: keeps blits inside the window
    int32_t readoutTime;            // 1: the readout gives readoutSeconds too
    float readoutSeconds;           // the effect's time, where a host keeps a clock
    const char *notice;             // a line written under the readout while set
};
extern DisplayState Display;

// Takes the screen through window for a width x height frame at depth bits: in exclusive mode
// at that mode where it is granted; at 32 bits, else at a larger listed mode or on the desktop as
// it is; in a window when Display.windowed. On failure shows a box owned by window, returns 0.
int32_t DDRAW_Init(int32_t width, int32_t height, int32_t depth, HWND window);

// Takes the screen again, as DDRAW_Init did, after DDRAW_Close (Display.windowed may have
// changed). Returns 1, or 0 after a box.
int32_t DDRAW_Open(void);

// The frame's size and depth for the next DDRAW_Open.
void DDRAW_SetFrame(int32_t width, int32_t height, int32_t depth);

// Releases the surfaces and gives a changed display mode back; the device stays.
void DDRAW_Close(void);

// The back buffer's pitch in bytes, from a lock of its own; 0 when it cannot be locked.
int32_t DDRAW_GetPitch(void);

// Locks the back buffer and returns its first pixel, or null; the caller unlocks.
uint8_t *DDRAW_Lock(void);

void DDRAW_Unlock(void);

// The back buffer read back as 8-bit red, green and blue, the frame's size, rows without gaps.
// Returns 1, or 0 when it cannot be locked.
int32_t DDRAW_ReadBack(uint8_t *rgb);

// Ends a frame: counts it, writes the readout when shown, and shows it: flips, retrying while
// the display is still drawing, or blits it scaled. Returns the last result.
HRESULT DDRAW_Flip(void);

// Counts a frame and, while the readout is shown, keeps the figure and writes it over the back
// buffer. Called by DDRAW_Flip before the flip.
void DDRAW_CountFrame(void);

// Starts a new measuring window now; called when the readout is switched on and when the program
// becomes active again, so that no pause is counted in the figure.
void DDRAW_RestartFps(void);

// The frame pixel under a point of the main window's client area, through the path the frame is
// shown on now. Returns 1 when the point is on the picture, else 0 (the pixel given may then lie
// outside the frame; nothing is written when nothing is shown).
int32_t DDRAW_ClientToFrame(int32_t clientX, int32_t clientY, int32_t *frameX, int32_t *frameY);

// Shows the readout when it is hidden (flag 0), hides it otherwise.
void DDRAW_ToggleFps(void);
