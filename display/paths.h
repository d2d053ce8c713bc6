// What the display device's files share: the frame being shown and the steps of each path.
#pragma once

#include "display/ddraw.h"

// Shows text in a box owned by the window; returns 0.
int32_t DDRAW_Refuse(LPCSTR text);

// The primary flipping chain with one back buffer, that buffer into back. 1, or 0 after a box.
int32_t DDRAW_CreateChain(IDirectDrawSurface7 **back);

// A surface's bits a pixel, or 0 where it cannot be described.
int32_t DDRAW_SurfaceDepth(IDirectDrawSurface7 *surface);

// 1 when surface has depth bits a pixel, else 0 after the box "Video mode not found".
int32_t DDRAW_HasDepth(IDirectDrawSurface7 *surface, int32_t depth);

// Records the path taken and starts the readout's measuring window. Returns 1.
int32_t DDRAW_Opened(int32_t path);

// Exclusive mode at the smallest listed 32-bit mode the frame fits in. 1; 0 after a box; -1
// when no such mode is listed or granted (nothing changed then).
int32_t DDRAW_OpenScaled(void);

// The desktop as it is, through the window. 1, or 0 after a box.
int32_t DDRAW_OpenDesktop(void);

// Scaled paths: fills target's area (left, top, width x height) black around the frame's place
// in it, and blits BackSurface there.
HRESULT DDRAW_BlitFrame(IDirectDrawSurface7 *target, int32_t left, int32_t top, int32_t width,
                        int32_t height);
