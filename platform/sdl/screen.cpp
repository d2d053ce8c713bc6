// The display mode on a modern screen: the desktop is kept and pictures are scaled onto it.
#include "platform/sdl/screen.h"

#include "platform/fit.h"

#include <memory>
#include <vector>

SDL_Rect SDLP_FitFrame(int screenW, int screenH, int frameW, int frameH) {
    RECT r = FIT_Frame(screenW, screenH, frameW, frameH);
    return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

static Uint32 SDLP_TextureFormat(int bpp) {
    switch (bpp) {
    case 16: return SDL_PIXELFORMAT_RGB565;
    case 24: return SDL_PIXELFORMAT_BGR24;  // blue, green, red in memory, as Windows keeps them
    case 32: return SDL_PIXELFORMAT_RGB888; // 0x00RRGGBB words: the alpha byte is not shown
    default: return SDL_PIXELFORMAT_UNKNOWN;
    }
}

static bool SDLP_MakeRenderer(SDLP_Screen *screen) {
    if (screen->renderer)
        return true;
    // Vsync where the display offers it; a renderer without it is still better than none.
    screen->renderer = SDL_CreateRenderer(SDLP_Sdl(screen->window), -1, SDL_RENDERER_PRESENTVSYNC);
    if (!screen->renderer)
        screen->renderer = SDL_CreateRenderer(SDLP_Sdl(screen->window), -1, 0);
    SDL_RendererInfo info;
    screen->software = screen->renderer && SDL_GetRendererInfo(screen->renderer, &info) == 0 &&
                       (info.flags & SDL_RENDERER_SOFTWARE);
    return screen->renderer != NULL;
}

// A streaming texture of that size and format, made anew only when either changes.
static bool SDLP_Texture(SDLP_Screen *screen, int width, int height, Uint32 format) {
    if (screen->texture && screen->textureW == width && screen->textureH == height &&
        screen->textureFormat == format)
        return true;
    SDL_Texture *texture =
        SDL_CreateTexture(screen->renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture)
        return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    if (screen->texture)
        SDL_DestroyTexture(screen->texture);
    screen->texture = texture;
    screen->textureW = width;
    screen->textureH = height;
    screen->textureFormat = format;
    return true;
}

// Every window's screen, kept here so that none outlives the process unowned.
static std::vector<std::unique_ptr<SDLP_Screen>> screens;

SDLP_Screen *SDLP_ScreenOf(HWND__ *window) {
    if (!window->display) {
        SDLP_Screen fresh = {window, NULL, false, NULL, 0, 0, 0};
        screens.push_back(std::make_unique<SDLP_Screen>(fresh));
        window->display = screens.back().get();
    }
    return (SDLP_Screen *)window->display;
}

// The window covers the desktop, and a texture is readied for the mode.
HRESULT SDLP_SetMode(HWND__ *window, int width, int height, int bpp) {
    SDLP_Screen *screen = SDLP_ScreenOf(window);
    SDL_SetWindowFullscreen(SDLP_Sdl(window), SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!SDLP_MakeRenderer(screen))
        return DDERR_GENERIC;
    if (!SDLP_Texture(screen, width, height, SDLP_TextureFormat(bpp)))
        return DDERR_INVALIDMODE;
    return DD_OK;
}

void SDLP_Windowed(HWND__ *window) { SDL_SetWindowFullscreen(SDLP_Sdl(window), 0); }

int SDLP_RefreshRate(void) {
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0;
}

// A monitor in that mode would show its own pixels: the mode's pixel under the point, by the
// scaling SDLP_Present applies, with points beside the picture outside the mode.
POINT SDLP_ClientPoint(HWND__ *w, int x, int y) {
    int width = 0, height = 0;
    SDL_GetWindowSize(SDLP_Sdl(w), &width, &height);
    if (!w->modeW || !w->modeH)
        return POINT{x, y};
    RECT at = FIT_Frame(width, height, w->modeW, w->modeH);
    int32_t x2 = -1, y2 = -1;
    FIT_PointToFrame(at, x, y, w->modeW, w->modeH, &x2, &y2);
    return POINT{x2, y2};
}

void SDLP_CloseScreen(HWND__ *window) {
    SDLP_Screen *screen = (SDLP_Screen *)window->display;
    if (!screen)
        return;
    if (screen->texture)
        SDL_DestroyTexture(screen->texture);
    if (screen->renderer)
        SDL_DestroyRenderer(screen->renderer);
    for (auto at = screens.begin(); at != screens.end(); ++at)
        if (at->get() == screen) {
            screens.erase(at);
            break;
        }
    window->display = NULL;
}

// Black around the picture. Drawing with the CPU, only the borders are filled, so that the
// picture's pixels are written once a frame rather than cleared first and then written again;
// a GPU (or a GL driver's rasteriser) clears the whole target for less than it fills rectangles
// (measured: 0.83-0.88 against 1.08 of the minimal program's CPU a frame with Mesa's GL).
static void SDLP_Borders(const SDLP_Screen *screen, int outW, int outH, const SDL_Rect &at) {
    SDL_Renderer *renderer = screen->renderer;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    if (!screen->software) {
        SDL_RenderClear(renderer);
        return;
    }
    int right = at.x + at.w, bottom = at.y + at.h;
    SDL_Rect bands[4] = {{0, 0, outW, at.y},
                         {0, bottom, outW, outH - bottom},
                         {0, at.y, at.x, at.h},
                         {right, at.y, outW - right, at.h}};
    SDL_Rect filled[4];
    int count = 0;
    for (const SDL_Rect &band : bands)
        if (band.w > 0 && band.h > 0)
            filled[count++] = band;
    if (count)
        SDL_RenderFillRects(renderer, filled, count);
}

HRESULT SDLP_Present(HWND__ *window, const uint8_t *pixels, int pitch, int width, int height,
                     int bpp, const RECT *area) {
    SDLP_Screen *screen = SDLP_ScreenOf(window);
    if (!SDLP_MakeRenderer(screen))
        return DDERR_GENERIC;
    if (!SDLP_Texture(screen, width, height, SDLP_TextureFormat(bpp)) ||
        SDL_UpdateTexture(screen->texture, NULL, pixels, pitch) != 0)
        return DDERR_GENERIC;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(screen->renderer, &outW, &outH);
    SDL_Rect where =
        area ? SDL_Rect{area->left, area->top, area->right - area->left, area->bottom - area->top}
             : SDLP_FitFrame(outW, outH, width, height);
    SDLP_Borders(screen, outW, outH, where);
    SDL_RenderCopy(screen->renderer, screen->texture, NULL, &where);
    SDL_RenderPresent(screen->renderer);
    return DD_OK;
}
