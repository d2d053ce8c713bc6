// The picture on the user's screen: a renderer and a streaming texture the front buffer goes to.
#pragma once

#include "platform/sdl/sdl.h"

struct SDLP_Screen {
    HWND__ *window; // bound by SetCooperativeLevel
    SDL_Renderer *renderer;
    SDL_Texture *texture; // the display mode's size and pixel format
    int width;
    int height;
    int bytesPerPixel;
};

// Makes the window cover the desktop and readies a texture for a width x height x bpp mode.
// Returns DD_OK, DDERR_INVALIDMODE for a mode it cannot show, or DDERR_GENERIC.
HRESULT SDLP_SetMode(SDLP_Screen *screen, int width, int height, int bpp);

// Destroys the texture and the renderer; the window stays.
void SDLP_CloseScreen(SDLP_Screen *screen);

// Uploads a frame in the mode's format and shows it scaled, centred on black.
HRESULT SDLP_Show(SDLP_Screen *screen, const uint8_t *pixels, int pitch);

// The primary surface of a flipping chain with one back buffer, in the screen's mode.
IDirectDrawSurface7 *SDLP_CreateChain(SDLP_Screen *screen);
