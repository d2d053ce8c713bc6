// The application shell's own: its variables and the steps its files share (WIN_ for the window
// and the program's start, APP_ for the rest). What starts and drives the shell from outside goes
// through app/host.h.
#pragma once

#include "app/host.h"
#include "fail/fail.h"
#include "platform/api.h"

#include <stdint.h>

extern HWND MainWindow;         // written by WIN_Init, handed to the display device
extern DWORD StartTime;         // timeGetTime() just before the frame loop starts
extern int32_t AppActive;       // nonzero while the program has the activation

// The rest of the shell's state, one struct: a test starts it afresh as a whole.
struct AppState {
    int32_t minimized; // 1 while the window is minimised
    // 1 while an odd number of Alt+Enter presses waits for the switch between full screen and a
    // window. The switch is made once the messages that came with them are handled, so that a
    // burst of presses ends in the mode its count implies, switched once, however slow a switch is.
    int32_t toggleWanted;
    // Called with every key pressed that the window procedure does not handle itself (all but Esc
    // and Space, unless ownKeys), where a host sets it; null in the programs.
    void (*keyHook)(int32_t key);
    int32_t ownKeys;
    // The scale a window's frame follows its size at (HOST_FollowWindow), 0 for none.
    int32_t followScale;
    // Where a window goes (HOST_PlaceWindow): -1 the left half of the screen, 1 the right, 0 the
    // middle.
    int32_t side;
    // Why the program ends with 1 (a hook threw, the display was lost); empty until then.
    char failure[256];
};
extern AppState App;

// Start-up as HOST_StartUp, for the program's own entry, which is given its instance and how to
// show its window.
int32_t WIN_StartUp(HINSTANCE instance, LPCSTR cmdLine, int cmdShow);

// Takes the options: "--window" starts in an ordinary window. Anything else gets a box that says
// what is allowed, and 0.
int32_t WIN_ReadCommandLine(LPCSTR cmdLine);

// The frame made again at the window's size, where it follows the window and the size changed.
// Returns 1 when it was.
int32_t WIN_FollowWindow(void);

// Checks the effect's mode settings; out of range, shows a box that names them and returns 0.
int32_t WIN_CheckMode(void);

// Makes the switch Alt+Enter asked for: the display is given back, the window changes shape, and
// the display is taken again the other way. Where that fails the program ends, after the window
// closes.
void WIN_ToggleWindowed(HWND hwnd);

// Registers the class and creates, shows and focuses the full-screen pop-up window.
// Returns 1, or 0 when the class or the window cannot be created.
int32_t WIN_Init(HINSTANCE instance, int cmdShow);

// The main window's procedure: activation, Esc, Space, the cursor and power requests.
LRESULT CALLBACK WIN_WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Calls an effect hook through call(context). Returns 1, or 0 when an exception escaped it, with
// the hook's name and the exception's text kept in App.failure.
int32_t APP_Guard(const char *hook, void (*call)(void *), void *context);

// Gives the window the style and size of the mode it is in: full screen, or a window for the
// frame at its size now.
void WIN_Reshape(HWND hwnd);

// After the effect's VIS_Init: music it started is moved to the time held (HOST_HoldTime).
void APP_CueHeldMusic(void);

// Shows App.failure in a box; returns 0.
int32_t WIN_ShowFailure(void);

