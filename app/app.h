// The application shell: start-up, the frame loop, the main window and its keyboard.
#pragma once

#include "platform/api.h"

#include <stdint.h>

extern HWND MainWindow;         // written by WIN_Init, handed to the display device
extern DWORD StartTime;         // timeGetTime() just before the frame loop starts
extern int32_t AppActive;       // nonzero while the program has the activation
extern uint8_t *FrameBuffer;    // what the effect draws into, rows without gaps
extern uint32_t *ConvertBuffer; // 8-bit mode only: FrameBuffer through the palette

// Registers the class and creates, shows and focuses the full-screen pop-up window.
// Returns 1, or 0 when the class or the window cannot be created.
int32_t WIN_Init(HINSTANCE instance, int cmdShow);

// The main window's procedure: activation, Esc, Space, the cursor and power requests.
LRESULT CALLBACK WIN_WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
