// The picture on the user's screen: a renderer and a streaming texture pictures go through.
#pragma once

#include "platform/sdl/sdl.h"

struct SDLP_Screen {
    HWND__ *window; // bound by SetCooperativeLevel
    SDL_Renderer *renderer;
    bool software;        // the renderer draws with the CPU into the window's own memory
    SDL_Texture *texture; // the last picture's size and format
    int textureW, textureH;
    Uint32 textureFormat;
    int width; // the display mode set; all 0 until one is
    int height;
    int bytesPerPixel;
};

// Makes the window cover the desktop and readies a texture for a width x height x bpp mode.
// Returns DD_OK, DDERR_INVALIDMODE for a mode it cannot show, or DDERR_GENERIC.
HRESULT SDLP_SetMode(SDLP_Screen *screen, int width, int height, int bpp);

// Destroys the texture and the renderer; the window stays.
void SDLP_CloseScreen(SDLP_Screen *screen);

// Shows a width x height picture of bpp bits a pixel in area of the window (null: where the one
// rule of platform/fit.h places it), black around it, and presents.
HRESULT SDLP_Present(SDLP_Screen *screen, const uint8_t *pixels, int pitch, int width, int height,
                     int bpp, const SDL_Rect *area);

// The primary surface of a flipping chain with one back buffer, in the screen's mode.
IDirectDrawSurface7 *SDLP_CreateChain(SDLP_Screen *screen);

// The primary surface alone, in a window's cooperative level: the screen itself, which shows
// what is blitted to it at once.
IDirectDrawSurface7 *SDLP_CreateScreenSurface(SDLP_Screen *screen);

// A surface in plain memory, width x height at bpp bits a pixel.
IDirectDrawSurface7 *SDLP_CreateMemorySurface(SDLP_Screen *screen, int width, int height, int bpp);

// True for a surface of ours that has not been released.
bool SDLP_Live(IDirectDrawSurface7 *surface);
