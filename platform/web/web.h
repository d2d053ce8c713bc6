// What the browser provider's files share: its one window (the page's canvas) and its queue.
#pragma once

#include "platform/common/dc.h"
#include "platform/win32/win32.h"

#include <deque>

struct HWND__ {
    WNDPROC proc;
    bool destroyed;
    int modeW, modeH; // the display mode shown on the canvas, 0 until one is set
};

// The window, or null for one that is unknown or destroyed.
HWND__ *WEBP_Window(HWND hwnd);

// The thread's message queue, filled by the page's events.
std::deque<MSG> &WEBP_Queue(void);

void WEBP_Enqueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Sends a message straight to the window's procedure.
LRESULT WEBP_Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Starts listening to the page: keys, visibility, clicks for full screen.
void WEBP_Listen(HWND hwnd);

// Shows a width x height frame of 0xAABBGGRR words (RGBA bytes) on the canvas.
void WEBP_Show(const uint8_t *rgba, int width, int height);

// Hands back the wave buffers that have been played.
void WEBP_PumpWaves(void);

// Whether the page is visible now.
bool WEBP_Visible(void);

// The page's address may hold the effect at one moment, for comparing pictures: NAME.html?time=2000
// gives 2000 (milliseconds), which the page's main hands to the shell (HOST_HoldTime): every frame
// at 2 s, and music moved there. -1 without one; a value that is not whole milliseconds from 0 to
// 2147483647 is said on the page and gives -1.
extern "C" int WEBP_FixedTime(void);
