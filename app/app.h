// The application shell: start-up, the frame loop, the main window and its keyboard.
#pragma once

#include "fail/fail.h"
#include "platform/api.h"

#include <stdint.h>

extern HWND MainWindow;         // written by WIN_Init, handed to the display device
extern DWORD StartTime;         // timeGetTime() just before the frame loop starts
extern int32_t AppActive;       // nonzero while the program has the activation
extern int32_t WindowMinimized; // 1 while the window is minimised
extern char Failure[256]; // why the program ends with 1 (a hook threw, the display was lost); empty
                          // until then

// Takes the options: "--window" starts in an ordinary window. Anything else gets a box that says
// what is allowed, and 0.
int32_t WIN_ReadCommandLine(LPCSTR cmdLine);

// Called with every key pressed that the window procedure does not handle itself (all but Esc
// and Space), where a host sets it; null in the programs.
extern void (*WIN_KeyHook)(WPARAM key);

// Takes the effect's mode settings as they are now: checks them, makes the buffers and the
// display again in that mode and shapes the window for it. Returns 1, or 0 after a box.
int32_t WIN_ChangeMode(void);

// Whether the loop draws frames now: while active in full screen, while not minimised in a
// window, and never once the program is ending for a failure.
int32_t WIN_Drawing(void);

// Checks the effect's mode settings; out of range, shows a box that names them and returns 0.
int32_t WIN_CheckMode(void);

// Start-up in its fixed order: settings, window, buffers, display, effect. Returns 1, or 0 after
// telling the user which step failed.
int32_t WIN_StartUp(HINSTANCE instance, int cmdShow);

// One pass of the frame loop, one thing a pass: a queued message first (dispatched, the quit
// message included), else a switch Alt+Enter asked for, else a frame while active, else sleep
// until a message comes. Returns 0 once the quit message has been dispatched.
int32_t WIN_Pass(MSG *msg);

// 1 while an odd number of Alt+Enter presses waits for the switch between full screen and a
// window. The switch is made once the messages that came with them are handled, so that a burst
// of presses ends in the mode its count implies, switched once, however slow a switch is.
extern int32_t ToggleWanted;

// Makes the switch Alt+Enter asked for: the display is given back, the window changes shape, and
// the display is taken again the other way. Where that fails the program ends, after the window
// closes.
void WIN_ToggleWindowed(HWND hwnd);

// The end of the program once the loop has taken the quit message: the failure that ended it,
// if any, in a box, then the effect's shutdown hook, guarded. Returns the exit code: 1 after a
// failure, else the quit message's.
int32_t WIN_Finish(const MSG *quit);

// Registers the class and creates, shows and focuses the full-screen pop-up window.
// Returns 1, or 0 when the class or the window cannot be created.
int32_t WIN_Init(HINSTANCE instance, int cmdShow);

// The main window's procedure: activation, Esc, Space, the cursor and power requests.
LRESULT CALLBACK WIN_WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Calls an effect hook through call(context). Returns 1, or 0 when an exception escaped it, with
// the hook's name and the exception's text kept in Failure.
int32_t WIN_Guard(const char *hook, void (*call)(void *), void *context);

// Gives the window the style and size of the mode it is in: full screen, or a window for the
// frame at its size now.
void WIN_Reshape(HWND hwnd);

// Shows Failure in a box; returns 0.
int32_t WIN_ShowFailure(void);

// Kept for effects written before the reason had its own area: FAIL_Say.
void WIN_Fail(const char *reason);
