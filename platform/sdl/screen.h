// The picture on the user's screen: a renderer and a streaming texture pictures go through.
#pragma once

#include "platform/sdl/sdl.h"

struct SDLP_Screen {
    HWND__ *window;
    SDL_Renderer *renderer;
    bool software;        // the renderer draws with the CPU into the window's own memory
    SDL_Texture *texture; // the last picture's size and format
    int textureW, textureH;
    Uint32 textureFormat;
};

// The window's screen (its display), made the first time.
SDLP_Screen *SDLP_ScreenOf(HWND__ *window);

// Destroys the window's screen: the texture and the renderer; the window stays.
void SDLP_CloseScreen(HWND__ *window);
