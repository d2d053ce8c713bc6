// What the SDL provider's files share: its window, device context and surface records.
#pragma once

#include "platform/common/dc.h"
#include "platform/common/provider.h"
#include "platform/win32/win32.h"

#define SDL_MAIN_HANDLED // main() is ours: it calls WinMain
#include <SDL.h>

#include <signal.h>

// The SDL window behind a window of ours.
inline SDL_Window *SDLP_Sdl(HWND__ *window) { return (SDL_Window *)window->native; }

// Brings SDL's video up once; false (with SDL's reason kept) where no display can be reached.
bool SDLP_VideoUp(void);

// Watches a new window for its destruction by someone else (under X11; elsewhere nothing).
void SDLP_WatchWindow(HWND__ *window);

// Posts a close request to each window destroyed by someone else, once; takes the event that
// may tell of it (null to look only at what is already known).
void SDLP_CloseGone(const SDL_Event *e);

// Whether the display's connection was lost (under X11: its server went away). From then on the
// provider makes no more requests of it; the program is told through its quit message.
bool SDLP_DisplayGone(void);

// Says on standard error that the display went away and posts the quit message with 1, once.
void SDLP_EndForLostDisplay(void);

// Waits for X's answers to the windows' destruction, before SDL shuts down.
void SDLP_SettleX11(void);

// The live window an SDL event is about, or null.
HWND__ *SDLP_WindowOf(Uint32 sdlWindowId);

// Asks every live window to close, as a request to end the program (a signal's) does.
void SDLP_CloseAll(void);

// Set by a hang-up signal; the next pump of events closes the windows.
extern volatile sig_atomic_t SDLP_HangUpSeen;

// At process end: releases every display device's renderer and textures, destroys the windows
// and shuts SDL down, so that nothing is left for a leak checker to report.
void SDLP_Teardown(void);
void SDLP_DestroyWindows(void);

// Moves every pending SDL event into the message queue (or to the procedure, for sent messages).
// Returns true when some message was sent to a procedure rather than queued.
bool SDLP_Pump(void);

// The point of a window that SDL reports as the client point Windows would give: the same,
// or, while an exclusive mode is shown scaled on the desktop, that mode's pixel under it.
POINT SDLP_ClientPoint(HWND__ *w, int x, int y);

// Where a frame of frameW x frameH goes on a screen of screenW x screenH, by the one rule of
// platform/fit.h, as SDL keeps rectangles.
SDL_Rect SDLP_FitFrame(int screenW, int screenH, int frameW, int frameH);

// ---- The record's calls (backend.cpp gathers them) -------------------------------------------
bool SDLP_Open(HWND__ *window, const char *title, int x, int y, int width, int height, bool framed);
void SDLP_Show(HWND__ *window);
void SDLP_Focus(HWND__ *window);
void SDLP_Hide(HWND__ *window);
void SDLP_Size(HWND__ *window, int *width, int *height);
void SDLP_Position(HWND__ *window, int *x, int *y);
void SDLP_Frame(HWND__ *window, bool framed);
void SDLP_Place(HWND__ *window, int x, int y, int width, int height, bool show);
bool SDLP_ScreenSize(int *width, int *height);
void SDLP_Cursor(bool shown);
void SDLP_StayAwake(bool awake);
bool SDLP_Wait(void);
HRESULT SDLP_SetMode(HWND__ *window, int width, int height, int bpp);
void SDLP_Windowed(HWND__ *window);
HRESULT SDLP_Present(HWND__ *window, const uint8_t *pixels, int pitch, int width, int height,
                     int bpp, const RECT *area);
int SDLP_RefreshRate(void);
intptr_t SDLP_AudioOpen(int rate, int channels);
bool SDLP_AudioWrite(intptr_t device, const void *bytes, uint32_t size);
int64_t SDLP_AudioTaken(intptr_t device);
int64_t SDLP_AudioHeard(intptr_t device);
void SDLP_AudioPause(intptr_t device, bool paused);
void SDLP_AudioReset(intptr_t device);
void SDLP_AudioClose(intptr_t device);
