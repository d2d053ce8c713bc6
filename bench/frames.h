// The two programs compared frame for frame: the framework, and the obvious SDL2 program.
#pragma once

#include <SDL.h>

// Where the frames go: a 320 x 240 window, or the whole desktop of 1024 x 768, there also with
// the renderer waiting for the vertical blank (where the display has one), as a program runs.
enum FrameOutput { kWindowed = 0, kDesktop = 1, kDesktopVsync = 2 };

// The output's window state and the renderer's vsync, for either program's window.
void SetOutput(SDL_Window *window, FrameOutput output, int width, int height);

// The framework on SDL's dummy driver, started up as the program is. Returns false on failure.
bool FrameworkOpen(void);
void FrameworkOutput(FrameOutput output);
// One pass of the framework's frame loop.
void FrameworkFrame(void);

// A minimal SDL2 program doing the same job: convert, lock a streaming texture, copy the rows,
// render and present.
bool MinimalOpen(void);
void MinimalOutput(FrameOutput output);
void MinimalFrame(void);

// The name of the SDL renderer each of the two runs on (and of the video driver), for the table.
const char *RendererOf(SDL_Window *window);
SDL_Window *FrameworkWindow(void);
SDL_Window *MinimalWindow(void);
