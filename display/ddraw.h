// The display device: exclusive full-screen mode, the flipping chain and the frame-rate readout.
#pragma once

#include "platform/api.h"

#include <stdint.h>

extern IDirectDraw7 *DDrawObject;
extern IDirectDrawSurface7 *PrimarySurface; // visible head of the flipping chain
extern IDirectDrawSurface7 *BackSurface;    // every frame is drawn here
extern float Fps;                           // last figure; 0 until a window closes
extern DWORD FpsTick;                       // GetTickCount() at the start of the window
extern int64_t FpsFrames;                   // frames flipped in the window; never overflows
extern int32_t FpsVisible;                  // 1 while the readout is shown

// Takes the screen through window at width x height x depth with one back buffer.
// On failure shows a box owned by window and returns 0; what was created stays.
int32_t DDRAW_Init(int32_t width, int32_t height, int32_t depth, HWND window);

// The back buffer's pitch in bytes, from a lock of its own; 0 when it cannot be locked.
int32_t DDRAW_GetPitch(void);

// Locks the back buffer and returns its first pixel, or null; the caller unlocks.
uint8_t *DDRAW_Lock(void);

void DDRAW_Unlock(void);

// Ends a frame: counts it, writes the readout when shown, and flips, retrying while the display
// is still drawing. Returns the flip's last result.
HRESULT DDRAW_Flip(void);

// Counts a frame and, while the readout is shown, keeps the figure and writes it over the back
// buffer. Called by DDRAW_Flip before the flip.
void DDRAW_CountFrame(void);

// Starts a new measuring window now; called when the readout is switched on and when the program
// becomes active again, so that no pause is counted in the figure.
void DDRAW_RestartFps(void);

void DDRAW_SetFpsVisible(int32_t flag);

// Shows the readout when it is hidden (flag 0), hides it otherwise.
void DDRAW_ToggleFps(void);
