// What the browser provider's files share: its one window (the page's canvas) and the record's
// calls.
#pragma once

#include "platform/common/dc.h"
#include "platform/common/provider.h"
#include "platform/win32/win32.h"

// Starts listening to the page for the window: keys, the mouse, visibility.
void WEBP_Listen(HWND hwnd);

// Shows a width x height frame of 0xAABBGGRR words (RGBA bytes) on the canvas.
void WEBP_Show(const uint8_t *rgba, int width, int height);

// Whether the page is visible now.
bool WEBP_Visible(void);

// The page's address may hold the effect at one moment, for comparing pictures: NAME.html?time=2000
// gives 2000 (milliseconds), which the page's main hands to the shell (HOST_HoldTime): every frame
// at 2 s, and music moved there. -1 without one; a value that is not whole milliseconds from 0 to
// 2147483647 is said on the page and gives -1.
extern "C" int WEBP_FixedTime(void);

// ---- The record's calls (backend.cpp gathers them) -------------------------------------------
bool WEBP_Open(HWND__ *window, const char *title, int x, int y, int width, int height, bool framed);
bool WEBP_ScreenSize(int *width, int *height);
HRESULT WEBP_SetMode(HWND__ *window, int width, int height, int bpp);
HRESULT WEBP_Present(HWND__ *window, const uint8_t *pixels, int pitch, int width, int height,
                     int bpp, const RECT *area);
int WEBP_RefreshRate(void);
intptr_t WEBP_AudioOpen(int rate, int channels);
bool WEBP_AudioWrite(intptr_t device, const void *bytes, uint32_t size);
int64_t WEBP_AudioTaken(intptr_t device);
int64_t WEBP_AudioHeard(intptr_t device);
void WEBP_AudioPause(intptr_t device, bool paused);
void WEBP_AudioReset(intptr_t device);
void WEBP_AudioClose(intptr_t device);
