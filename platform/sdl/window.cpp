// The provider's windows over SDL: SDL brought up on a display that shows something, hidden
// borderless or framed windows, and the process' end.
#include "platform/sdl/screen.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

// Says once, on standard error, why no window can be shown and what was tried: the box that
// follows can only name the step that failed.
static void SDLP_TellNoDisplay(const char *why) {
    static bool told;
    if (told)
        return;
    told = true;
    std::string tried;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); i++)
        tried += std::string(i ? ", " : "") + SDL_GetVideoDriver(i);
    const char *x = SDL_getenv("DISPLAY"), *wayland = SDL_getenv("WAYLAND_DISPLAY");
    fprintf(stderr,
            "No display can be reached: %s. DISPLAY is %s%s%s, WAYLAND_DISPLAY is %s%s%s; "
            "SDL's video drivers here: %s.\n",
            why, x ? "\"" : "", x ? x : "unset", x ? "\"" : "", wayland ? "\"" : "",
            wayland ? wayland : "unset", wayland ? "\"" : "", tried.c_str());
}

// SDL's video up on a driver that shows something: 1, or 0 with SDL's error, and in *invisible
// the name of a driver that came up but shows nothing (SDL falls back to those; a user sees no
// screen there, so they count only when asked for by name, as the tests do).
static bool SDLP_TryVideo(std::string *invisible) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const char *asked = SDL_getenv("SDL_VIDEODRIVER");
    const char *driver = SDL_GetCurrentVideoDriver();
    if (!driver || (strcmp(driver, "offscreen") && strcmp(driver, "dummy")) || (asked && *asked))
        return true;
    *invisible = driver;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("no display to show a window on");
    return false;
}

bool SDLP_VideoUp(void) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // The window procedure, not SDL, decides whether the screen saver may run.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    std::string invisible;
    if (SDLP_TryVideo(&invisible))
        return true;
    std::string why = invisible.empty()
                          ? std::string(SDL_GetError())
                          : "only SDL's " + invisible + " driver came up, which shows nothing";
    // A display the environment names that does not take the connection at once (its server
    // busy, the connection cut short) is tried again, its driver alone, for two seconds before
    // it counts as none, once.
    static bool retried;
    const char *named = SDL_getenv("WAYLAND_DISPLAY") ? "wayland"
                        : SDL_getenv("DISPLAY")       ? "x11"
                                                      : NULL;
    bool up = false;
    if (named && !SDL_getenv("SDL_VIDEODRIVER") && !retried) {
        retried = true;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, named);
        for (int attempt = 0; attempt < 10 && !up; attempt++) {
            SDL_Delay(200);
            up = SDLP_TryVideo(&invisible);
        }
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!up)
        SDLP_TellNoDisplay(why.c_str());
    return up;
}

void SDLP_DestroyWindows(void) {
    for (const auto &w : PROV_Windows()) {
        SDLP_CloseScreen(w.get());
        SDL_DestroyWindow(SDLP_Sdl(w.get()));
    }
    PROV_ForgetWindows();
}

void SDLP_Teardown(void) {
    PROV_CloseWaves();
    if (SDLP_DisplayGone())
        return; // SDL would wait for ever on answers from it; the process' end frees the rest
    PROV_ReleaseDevices();
    SDLP_DestroyWindows();
    SDLP_SettleX11();
    SDL_Quit();
}

// The process' end, as Windows' start-up code ends it after WinMain: SDL let go, then exit.
void WINAPI ExitProcess(UINT exitCode) {
    SDLP_Teardown();
    exit((int)exitCode);
}

HWND__ *SDLP_WindowOf(Uint32 sdlWindowId) {
    for (const auto &w : PROV_Windows())
        if (!w->destroyed && SDL_GetWindowID(SDLP_Sdl(w.get())) == sdlWindowId)
            return w.get();
    return NULL;
}

void SDLP_CloseAll(void) {
    for (const auto &w : PROV_Windows())
        if (!w->destroyed)
            PostMessageA(w.get(), WM_CLOSE, 0, 0);
}

bool SDLP_Open(HWND__ *window, const char *title, int x, int y, int width, int height,
               bool framed) {
    if (!SDLP_VideoUp())
        return false;
    // A pop-up has no frame; an ordinary window has a frame and can be resized.
    Uint32 flags = SDL_WINDOW_HIDDEN | (framed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_BORDERLESS);
    window->native = SDL_CreateWindow(title, x, y, width, height, flags);
    if (!window->native)
        return false;
    SDLP_WatchWindow(window);
    return true;
}

void SDLP_Show(HWND__ *window) {
    SDL_ShowWindow(SDLP_Sdl(window));
    SDL_RaiseWindow(SDLP_Sdl(window));
}

void SDLP_Focus(HWND__ *window) { SDL_SetWindowInputFocus(SDLP_Sdl(window)); }

void SDLP_Hide(HWND__ *window) { SDL_HideWindow(SDLP_Sdl(window)); }

void SDLP_Size(HWND__ *window, int *width, int *height) {
    SDL_GetWindowSize(SDLP_Sdl(window), width, height);
}

void SDLP_Position(HWND__ *window, int *x, int *y) {
    SDL_GetWindowPosition(SDLP_Sdl(window), x, y);
}

void SDLP_Frame(HWND__ *window, bool framed) {
    SDL_SetWindowBordered(SDLP_Sdl(window), framed ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(SDLP_Sdl(window), framed ? SDL_TRUE : SDL_FALSE);
}

void SDLP_Place(HWND__ *window, int x, int y, int width, int height, bool show) {
    SDL_SetWindowSize(SDLP_Sdl(window), width, height);
    SDL_SetWindowPosition(SDLP_Sdl(window), x, y);
    if (show)
        SDL_ShowWindow(SDLP_Sdl(window));
}

bool SDLP_ScreenSize(int *width, int *height) {
    SDL_DisplayMode mode;
    if (!SDLP_VideoUp() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    *width = mode.w, *height = mode.h;
    return true;
}

void SDLP_Cursor(bool shown) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void SDLP_StayAwake(bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }
