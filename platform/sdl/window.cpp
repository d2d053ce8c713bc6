// Window services over SDL: a class table, hidden borderless windows, showing and destroying.
#include "platform/sdl/sdl.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
std::map<std::string, WNDCLASSA> classes;
std::vector<std::unique_ptr<HWND__>> windows; // destroyed ones stay: handles never dangle
ATOM nextAtom = 0xC000;
HCURSOR__ *shownCursor;
} // namespace

struct HCURSOR__ {
    int id;
};
struct HICON__ {
    int id;
};
static HCURSOR__ arrowCursor = {32512};
static HICON__ applicationIcon = {32512};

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
    for (const auto &w : windows)
        SDL_DestroyWindow(w->sdl);
    windows.clear();
}

void SDLP_Teardown(void) {
    SDLP_CloseWaves();
    if (SDLP_DisplayGone())
        return; // SDL would wait for ever on answers from it; the process' end frees the rest
    SDLP_ReleaseDevices();
    SDLP_DestroyWindows();
    SDLP_SettleX11();
    SDL_Quit();
}

// The process' end, as Windows' start-up code ends it after WinMain: SDL let go, then exit.
void WINAPI ExitProcess(UINT exitCode) {
    SDLP_Teardown();
    exit((int)exitCode);
}

HWND__ *SDLP_Window(HWND hwnd) {
    for (const auto &w : windows)
        if (w.get() == hwnd && !w->destroyed)
            return w.get();
    return NULL;
}

HWND__ *SDLP_WindowOf(Uint32 sdlWindowId) {
    for (const auto &w : windows)
        if (!w->destroyed && SDL_GetWindowID(w->sdl) == sdlWindowId)
            return w.get();
    return NULL;
}

void SDLP_CloseAll(void) {
    for (const auto &w : windows)
        if (!w->destroyed)
            PostMessageA(w.get(), WM_CLOSE, 0, 0);
}

LRESULT SDLP_Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND__ *w = SDLP_Window(hwnd);
    return w ? w->proc(hwnd, message, wParam, lParam) : 0;
}

ATOM WINAPI RegisterClassA(const WNDCLASSA *wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || classes.count(wc->lpszClassName))
        return 0;
    classes[wc->lpszClassName] = *wc;
    return nextAtom++;
}

static bool SDLP_Framed(DWORD style) { return (style & WS_POPUP) == 0; }

HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND, HMENU, HINSTANCE, LPVOID) {
    auto found = className ? classes.find(className) : classes.end();
    if (found == classes.end() || !SDLP_VideoUp())
        return NULL;
    // A pop-up has no frame; an ordinary window has a frame and can be resized.
    Uint32 flags =
        SDL_WINDOW_HIDDEN | (SDLP_Framed(style) ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_BORDERLESS);
    SDL_Window *sdl = SDL_CreateWindow(windowName ? windowName : "", x, y, width > 0 ? width : 1,
                                       height > 0 ? height : 1, flags);
    if (!sdl)
        return NULL;
    windows.push_back(
        std::make_unique<HWND__>(HWND__{sdl, found->second.lpfnWndProc, false, 0, 0}));
    SDLP_WatchWindow(windows.back().get());
    return windows.back().get();
}

// Asks the procedure as Windows would before starting the screen saver or powering the monitor
// down; a refusal holds both off for as long as the window lives.
static void SDLP_AskAboutPowerSaving(HWND hwnd) {
    bool saverRefused = SDLP_Send(hwnd, WM_SYSCOMMAND, SC_SCREENSAVE, 0) == 0;
    bool powerRefused = SDLP_Send(hwnd, WM_SYSCOMMAND, SC_MONITORPOWER, 2) == 0;
    if (saverRefused || powerRefused)
        SDL_DisableScreenSaver();
}

BOOL WINAPI ShowWindow(HWND hwnd, int) {
    HWND__ *w = SDLP_Window(hwnd);
    if (!w)
        return 0;
    SDL_ShowWindow(w->sdl);
    SDL_RaiseWindow(w->sdl);
    SDLP_AskAboutPowerSaving(hwnd);
    // A window that becomes active tells its procedure so before showing returns.
    SDLP_Send(hwnd, WM_ACTIVATEAPP, 1, 0);
    return 0;
}

BOOL WINAPI UpdateWindow(HWND hwnd) { return SDLP_Window(hwnd) != NULL; }

HWND WINAPI SetFocus(HWND hwnd) {
    HWND__ *w = SDLP_Window(hwnd);
    if (w)
        SDL_SetWindowInputFocus(w->sdl);
    return NULL;
}

int WINAPI GetSystemMetrics(int index) {
    SDL_DisplayMode mode;
    if (!SDLP_VideoUp() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return 0;
    return index == SM_CXSCREEN ? mode.w : index == SM_CYSCREEN ? mode.h : 0;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR) { return &arrowCursor; }

HICON WINAPI LoadIconA(HINSTANCE, LPCSTR) { return &applicationIcon; }

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    HCURSOR previous = shownCursor;
    shownCursor = cursor;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
    return previous;
}

// Closing destroys the window: the procedure hears WM_DESTROY, then the window disappears.
static void SDLP_Destroy(HWND hwnd) {
    HWND__ *w = SDLP_Window(hwnd);
    if (!w)
        return;
    SDLP_Send(hwnd, WM_DESTROY, 0, 0);
    w->destroyed = true;
    SDL_HideWindow(w->sdl);
    SDL_EnableScreenSaver();
}

// SDL draws no frame of its own: a window's outer rectangle is its client area.
BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD, BOOL) { return rect != NULL; }

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    HWND__ *w = SDLP_Window(hwnd);
    if (!w || !rect)
        return 0;
    int width = 0, height = 0;
    SDL_GetWindowSize(w->sdl, &width, &height);
    *rect = RECT{0, 0, width, height};
    return 1;
}

BOOL WINAPI ClientToScreen(HWND hwnd, POINT *point) {
    HWND__ *w = SDLP_Window(hwnd);
    if (!w || !point)
        return 0;
    int x = 0, y = 0;
    SDL_GetWindowPosition(w->sdl, &x, &y);
    point->x += x;
    point->y += y;
    return 1;
}

// Only the style matters here: framed and resizable, or a bare pop-up.
LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
    HWND__ *w = SDLP_Window(hwnd);
    if (!w || index != GWL_STYLE)
        return 0;
    bool framed = SDLP_Framed((DWORD)value);
    SDL_SetWindowBordered(w->sdl, framed ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(w->sdl, framed ? SDL_TRUE : SDL_FALSE);
    return 1;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND, int x, int y, int width, int height, UINT flags) {
    HWND__ *w = SDLP_Window(hwnd);
    if (!w)
        return 0;
    SDL_SetWindowSize(w->sdl, width > 0 ? width : 1, height > 0 ? height : 1);
    SDL_SetWindowPosition(w->sdl, x, y);
    if (flags & SWP_SHOWWINDOW)
        SDL_ShowWindow(w->sdl);
    return 1;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    if (!SDLP_Window(hwnd))
        return 0;
    SDLP_Destroy(hwnd);
    return 1;
}

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_CLOSE: SDLP_Destroy(hwnd); return 0;
    case WM_SETCURSOR: SDL_ShowCursor(SDL_ENABLE); return 1; // the class's arrow
    case WM_SYSCOMMAND:
        if (wParam == SC_CLOSE)
            return SDLP_Send(hwnd, WM_CLOSE, 0, 0);
        return 1; // power saving and the rest are allowed by default
    default: return 0;
    }
}
