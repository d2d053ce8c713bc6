// The framework as a benchmark drives it: its own start-up, then one pass of its loop at a time.
#include "bench/frames.h"

#include "app/host.h"
#include "fxframe.h"

#include <SDL.h>
#include <string.h>

bool FrameworkOpen(void) { return HOST_StartUp(NULL) && HOST_Drawing(); }

// The framework's window, found as any program would find it: by its title.
SDL_Window *FrameworkWindow(void) {
    for (Uint32 id = 1; id < 256; id++) {
        SDL_Window *window = SDL_GetWindowFromID(id);
        if (window && !strcmp(SDL_GetWindowTitle(window), "cname"))
            return window;
    }
    return NULL;
}

const char *RendererOf(SDL_Window *window) {
    SDL_RendererInfo info;
    SDL_Renderer *renderer = window ? SDL_GetRenderer(window) : NULL;
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "none";
}

void FrameworkFrame(void) { HOST_Pass(); }

// The provider takes the whole desktop, as a full-screen program should; the benchmark may give
// it a window of the frame's own size instead, to compare like with like.
void FrameworkOutput(FrameOutput output) {
    SetOutput(FrameworkWindow(), output, VIS_Width, VIS_Height);
}

void SetOutput(SDL_Window *window, FrameOutput output, int width, int height) {
    SDL_SetWindowFullscreen(window, output == kWindowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (output == kWindowed)
        SDL_SetWindowSize(window, width, height);
    SDL_Renderer *renderer = SDL_GetRenderer(window);
    if (renderer)
        SDL_RenderSetVSync(renderer, output == kDesktopVsync);
}
