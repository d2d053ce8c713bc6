// The framework as a benchmark drives it: its own start-up, then one pass of its loop at a time.
#include "bench/frames.h"

#include "app/app.h"
#include "fxframe.h"
#include "platform/sdl/sdl.h"

bool FrameworkOpen(void) { return WIN_StartUp(NULL, SW_SHOWDEFAULT) && AppActive; }

SDL_Window *FrameworkWindow(void) { return MainWindow ? MainWindow->sdl : NULL; }

const char *RendererOf(SDL_Window *window) {
    SDL_RendererInfo info;
    SDL_Renderer *renderer = window ? SDL_GetRenderer(window) : NULL;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "none";
}

void FrameworkFrame(void) {
    static MSG msg;
    WIN_Pass(&msg);
}

// The provider takes the whole desktop, as a full-screen program should; the benchmark may give
// it a window of the frame's own size instead, to compare like with like.
void FrameworkOutput(FrameOutput output) {
    SDL_Window *window = MainWindow->sdl;
    SDL_SetWindowFullscreen(window, output == kDesktop ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (output == kWindowed)
        SDL_SetWindowSize(window, VIS_Width, VIS_Height);
}
