// The obvious SDL2 program for the framework's job, as a newcomer would write it: a full-screen
// window, a streaming texture, and every frame converted, copied in and presented.
#include "bench/frames.h"

#include "fxframe.h"

#include <stdint.h>
#include <string.h>

#include <vector>

namespace {
// State shared by MinimalOpen, MinimalFrame and MinimalOutput; MinimalOpen must succeed before
// either of the others is called.
SDL_Window *window;
SDL_Renderer *renderer;
SDL_Texture *texture;
// One palette index a pixel, which the effect writes; pixels holds the converted 32-bit copy.
std::vector<uint8_t> frame;
std::vector<uint32_t> pixels;
uint32_t palette[256];
Uint32 start;
} // namespace

SDL_Window *MinimalWindow(void) { return window; }

bool MinimalOpen(void) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // Made windowed at the mode's size; SetOutput makes it full-screen later.
    window = SDL_CreateWindow("minimal", 0, 0, VIS_Width, VIS_Height, 0);
    renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, VIS_Width, VIS_Height)
                       : NULL;
    if (!texture)
        return false;
    frame.assign((size_t)VIS_Width * VIS_Height, 0);
    pixels.resize(frame.size());
    for (uint32_t i = 0; i < 256; i++)
        palette[i] = 0xFF000000u | i << 16 | i << 8 | i;
    VIS_Init(frame.data());
    start = SDL_GetTicks();
    return true;
}

void MinimalFrame(void) {
    SDL_Event e;
    // Every pending event is drained and ignored, as a program's loop must do to keep its window
    // responsive.
    while (SDL_PollEvent(&e)) {
    }
    VIS_Frame(frame.data(), (float)(SDL_GetTicks() - start) / 1000.0f);
    for (size_t i = 0; i < frame.size(); i++)
        pixels[i] = palette[frame[i]];
    void *dst;
    int pitch;
    // The texture's pitch may exceed the width times 4, so rows are copied one at a time; if the
    // lock fails, the last frame's texture is presented again.
    if (SDL_LockTexture(texture, NULL, &dst, &pitch) == 0) {
        for (int y = 0; y < VIS_Height; y++)
            memcpy((uint8_t *)dst + (size_t)y * pitch, &pixels[(size_t)y * VIS_Width],
                   (size_t)VIS_Width * 4);
        SDL_UnlockTexture(texture);
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, NULL, NULL);
    SDL_RenderPresent(renderer);
}

void MinimalOutput(FrameOutput output) { SetOutput(window, output, VIS_Width, VIS_Height); }
