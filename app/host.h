// The one door into the shell for what starts and drives it from outside: the platforms' mains,
// the renderer and the recorder, the live host and the benchmarks. They see the program through
// these calls alone; the shell's and the display's variables stay the shell's.
#pragma once

#include <stdint.h>

// Start-up in its fixed order (settings, window, buffers, display, effect) after the options
// ("--window"; null for none). Returns 1, or 0 after telling the user what failed.
int32_t HOST_StartUp(const char *options);

// What one pass of the frame loop did.
#define HOST_QUIT 0     // the quit message was dispatched: the loop is over
#define HOST_MESSAGE 1  // a queued message was dispatched
#define HOST_SWITCHED 2 // the switch Alt+Enter asked for was made, or the frame took the window's size
#define HOST_FRAME 3    // a frame was drawn, presented and shown
#define HOST_WAITED 4   // nothing to draw: slept until a message came

// One pass of the frame loop, one thing a pass: a queued message first, else a switch Alt+Enter
// asked for, else a frame while drawing, else sleep until a message comes.
int32_t HOST_Pass(void);

// Whether a pass would draw now: while active in full screen, while not minimised in a window,
// and never once the program is ending for a failure.
int32_t HOST_Drawing(void);

// The end once the loop has taken the quit message: the failure, if any, in a box, then the
// effect's shutdown hook, guarded. Returns the exit code: 1 after a failure, else the quit
// message's (HOST_Quit's code).
int32_t HOST_Finish(void);

// Asks the loop to end with code: the quit message, taken by a later pass.
void HOST_Quit(int32_t code);

// Ends the process at once with code, without the destructors of statics: a host whose threads
// may still run (a build it no longer waits for) ends here.
void HOST_Exit(int32_t code);

// Tells the user of a fault in a box, as the programs' own failures are told, and returns.
void HOST_Alert(const char *title, const char *text);

// The screen's size in pixels.
void HOST_ScreenSize(int32_t *width, int32_t *height);

// The effect's hooks, guarded: an exception that escapes one is kept as the failure
// (HOST_Failure) and the call returns 0.
// HOST_Init: VIS_Init with the frame buffer, the frame's shape reset first (each effect asks for
// its own); 1 when the effect started, 0 when it threw or refused (its reason in FAIL_Reason).
// A window is reshaped for a shape asked for. HOST_Shutdown: VIS_Shutdown; 1, or 0 when it threw.
int32_t HOST_Init(void);
int32_t HOST_Shutdown(void);

// One frame drawn at seconds by the effect's hook, guarded, and presented into the back buffer,
// not shown: the step every frame takes. Returns 1, or 0 when the hook threw.
int32_t HOST_Draw(float seconds);

// Why the program ends with 1 (a hook threw, the display could not be taken again), "" until
// then; HOST_Forgive forgets it, for a host that goes on without the effect that failed.
const char *HOST_Failure(void);
void HOST_Forgive(void);

// Ends the program after the frame being drawn, as Esc ends it (exit 0): a demo at its end. The
// frame loop alone acts on it; a host that runs on past the end (the live host) sets
// HOST_SetEndless(1) first.
void HOST_End(void);
void HOST_SetEndless(int32_t endless);

// The program's own length in seconds (a demo's music), 0 for none: what a recording takes when
// no length is asked for.
void HOST_SetLength(double seconds);
double HOST_Length(void);

// Before HOST_StartUp: the clock held at seconds, for a picture at one moment (the page's
// ?time=): without music every frame is drawn at that time; music started by the effect's
// VIS_Init is moved there, its heard position the clock from there. Negative: not held.
void HOST_HoldTime(double seconds);

// Presents the frame buffer as it stands and shows it at once, outside the frame loop: a picture
// drawn while the effect starts (a loading bar).
void HOST_ShowNow(void);

// Makes the buffers and the display again for the effect's mode settings as they are now, and
// shapes the window for them. Returns 1, or 0 after a box.
int32_t HOST_ChangeMode(void);

// Before HOST_StartUp: 1 starts in an ordinary window, as "--window" does.
void HOST_SetWindowed(int32_t windowed);

// Before HOST_StartUp: in a window, the frame follows the window's size, a pixel of it scale x
// scale pixels of the window (a tool's own picture: text stays crisp at a whole-number scale);
// VIS_Width and VIS_Height change with it between frames. 0, as in the programs, keeps the frame.
void HOST_FollowWindow(int32_t scale);

// Before HOST_StartUp: in a window, -1 puts it in the middle of the screen's left half, 1 of its
// right half (two tools side by side, a host and its editor), sized to fit there; 0, as in the
// programs, in the middle of the screen.
void HOST_PlaceWindow(int32_t side);

// 1: Esc and Space are keys like the others, for the key hook (a tool that quits and plays by
// keys of its own); 0, as in the programs: Esc quits and Space shows the readout.
void HOST_SetOwnKeys(int32_t own);

// Called with every key pressed that the window procedure does not handle itself (all but Esc
// and Space), as its KEY_ code; null for none, as in the programs.
void HOST_SetKeyHook(void (*hook)(int32_t key));

// The readout with a clock: while on, it gives seconds beside the rate (a host's own clock).
void HOST_ShowTime(int32_t on, float seconds);

// A line written under the readout while text is not null (the text must outlive it).
void HOST_Notice(const char *text);

// The readout written over the back buffer as a flip would write it, with the figure so far.
void HOST_WriteReadout(void);

// The back buffer read back as 8-bit red, green and blue, VIS_Width x VIS_Height pixels, rows
// without gaps, into rgb. Returns 1, or 0 when it cannot be locked.
int32_t HOST_ReadPicture(uint8_t *rgb);
