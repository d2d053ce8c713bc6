// What the SDL provider's files share: its window, device context and surface records.
#pragma once

#include "platform/common/dc.h"
#include "platform/win32/win32.h"

#define SDL_MAIN_HANDLED // main() is ours: it calls WinMain
#include <SDL.h>

#include <signal.h>

#include <deque>

// A window of ours: the SDL window behind a handle, and the procedure its class names.
struct HWND__ {
    SDL_Window *sdl;
    WNDPROC proc;
    bool destroyed;
    int modeW, modeH; // the display mode shown in the window while exclusive, else 0
};

// Brings SDL's video up once; false (with SDL's reason kept) where no display can be reached.
bool SDLP_VideoUp(void);

// The window behind a handle, or null for one that is unknown or destroyed.
HWND__ *SDLP_Window(HWND hwnd);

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
void SDLP_ReleaseDevices(void);
void SDLP_DestroyWindows(void);

// Moves every pending SDL event into the message queue (or to the procedure, for sent messages).
// Returns true when some message was sent to a procedure rather than queued.
bool SDLP_Pump(void);

// Hands back the wave buffers that have been played; true while any is still queued.
bool SDLP_PumpWaves(void);

// Closes every wave device, at the end.
void SDLP_CloseWaves(void);

// The thread's message queue.
std::deque<MSG> &SDLP_Queue(void);

// The point of a window that SDL reports as the client point Windows would give: the same,
// or, while an exclusive mode is shown scaled on the desktop, that mode's pixel under it.
POINT SDLP_ClientPoint(HWND__ *w, int x, int y);

// Sends a message straight to a window's procedure, as SendMessage does.
LRESULT SDLP_Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Where a frame of frameW x frameH goes on a screen of screenW x screenH, by the one rule of
// platform/fit.h, as SDL keeps rectangles.
SDL_Rect SDLP_FitFrame(int screenW, int screenH, int frameW, int frameH);
