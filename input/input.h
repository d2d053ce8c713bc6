// The keyboard and the mouse as an effect reads them: state kept from the main window's
// messages, counted per frame so that a press shorter than a frame is still seen once.
#pragma once

#include "platform/api.h"

#include <stdint.h>

// Keys are Windows virtual-key codes: 'A'..'Z', '0'..'9', VK_LEFT (0x25), VK_SPACE (0x20),
// VK_RETURN (0x0D), VK_F1 (0x70)... Codes outside 0..255 are never down.

// 1 while the key is held down, else 0.
int32_t KEY_Down(int32_t key);

// 1 when the key went down (auto-repeat aside) since the effect's last frame, else 0.
int32_t KEY_Pressed(int32_t key);

// 1 when the key came up since the effect's last frame, else 0.
int32_t KEY_Released(int32_t key);

// The next character typed (a Unicode code point; Enter 13, Backspace 8, Tab 9, with the
// keyboard's repeat), 0 when none is waiting. Up to 64 wait; older ones are dropped past that.
int32_t KEY_Char(void);

// Mouse buttons, as MOUSE_Get gives them.
#define MOUSE_LEFT 1
#define MOUSE_RIGHT 2
#define MOUSE_MIDDLE 4

// Where the pointer is, in frame pixels (0..VIS_Width-1, 0..VIS_Height-1 over the picture,
// outside that range beside it; -1, -1 once it has left the window or before it is first seen),
// and the buttons held or pressed since the last frame. Returns 1 while the pointer is over the
// picture, else 0. Any pointer may be null.
int32_t MOUSE_Get(int32_t *x, int32_t *y, int32_t *buttons);

// Wheel notches turned since the effect's last frame: + away from the user, - towards.
int32_t MOUSE_Wheel(void);

// The framework's side, called by the main window's procedure and the frame loop.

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
