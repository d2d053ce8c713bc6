// The surfaces of a DirectDraw device over a provider's record (chain.cpp): each shows what
// reaches the screen in the window the device is bound to (*window, which may change).
#pragma once

#include "platform/common/provider.h"

// The primary surface of a flipping chain with one back buffer, width x height at bpp bits.
IDirectDrawSurface7 *PROV_CreateChain(HWND__ *const *window, int width, int height, int bpp);

// The primary surface alone, in a window's cooperative level: the screen itself, which shows
// what is blitted to it at once (the area in screen coordinates).
IDirectDrawSurface7 *PROV_CreateScreenSurface(HWND__ *const *window);

// A surface in plain memory, width x height at bpp bits a pixel.
IDirectDrawSurface7 *PROV_CreateMemorySurface(HWND__ *const *window, int width, int height,
                                              int bpp);

// True for a surface of ours that has not been released.
bool PROV_Live(IDirectDrawSurface7 *surface);
