// The keyboard and the mouse as an effect reads them (fxframe.h): state kept from the main window's
// messages, counted per frame so that a press shorter than a frame is still seen once.
#pragma once

#include "fxframe.h"

#include "platform/api.h"

#include <stdint.h>

// The effect's side (KEY_Down, MOUSE_Get...) is in fxframe.h; here, the framework's, called by
// the main window's procedure and the frame loop.

// Takes a keyboard message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR); 1 when it
// was one.
int32_t KEY_Message(UINT message, WPARAM wParam, LPARAM lParam);

// Takes a mouse message (moves, buttons, the wheel, leaving the window); 1 when it was one.
int32_t MOUSE_Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Starts a frame: what happened since the last one becomes what the effect reads.
void KEY_StartFrame(void);
void MOUSE_StartFrame(void);

// Forgets every key, character and button, as when the program loses the keyboard: nothing stays
// held that was released elsewhere.
void KEY_Clear(void);
void MOUSE_Clear(void);
