// Window services over a provider's record: a class table, hidden windows made by the backend,
// showing, sizing and destroying, and the default procedure.
#include "platform/common/provider.h"

#include <map>
#include <string>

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

HWND__ *PROV_Window(HWND hwnd) {
    for (const auto &w : windows)
        if (w.get() == hwnd && !w->destroyed)
            return w.get();
    return NULL;
}

const std::vector<std::unique_ptr<HWND__>> &PROV_Windows(void) { return windows; }

void PROV_Ignore(HWND__ *) {}
void PROV_IgnoreFrame(HWND__ *, bool) {}
void PROV_IgnoreSwitch(bool) {}

void PROV_ForgetWindows(void) { windows.clear(); }

LRESULT PROV_Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND__ *w = PROV_Window(hwnd);
    return w ? w->proc(hwnd, message, wParam, lParam) : 0;
}

ATOM WINAPI RegisterClassA(const WNDCLASSA *wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || classes.count(wc->lpszClassName))
        return 0;
    classes[wc->lpszClassName] = *wc;
    return nextAtom++;
}

static bool PROV_Framed(DWORD style) { return (style & WS_POPUP) == 0; }

HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND, HMENU, HINSTANCE, LPVOID) {
    auto found = className ? classes.find(className) : classes.end();
    if (found == classes.end())
        return NULL;
    auto w = std::make_unique<HWND__>(HWND__{NULL, NULL, found->second.lpfnWndProc, false, 0, 0});
    if (!PROV_Backend.open(w.get(), windowName ? windowName : "", x, y, width > 0 ? width : 1,
                           height > 0 ? height : 1, PROV_Framed(style)))
        return NULL;
    windows.push_back(std::move(w));
    return windows.back().get();
}

// Asks the procedure as Windows would before starting the screen saver or powering the monitor
// down; a refusal holds both off for as long as the window lives.
static void PROV_AskAboutPowerSaving(HWND hwnd) {
    bool saverRefused = PROV_Send(hwnd, WM_SYSCOMMAND, SC_SCREENSAVE, 0) == 0;
    bool powerRefused = PROV_Send(hwnd, WM_SYSCOMMAND, SC_MONITORPOWER, 2) == 0;
    if (saverRefused || powerRefused)
        PROV_Backend.stayAwake(true);
}

BOOL WINAPI ShowWindow(HWND hwnd, int) {
    HWND__ *w = PROV_Window(hwnd);
    if (!w)
        return 0;
    PROV_Backend.show(w);
    PROV_AskAboutPowerSaving(hwnd);
    // A window that becomes active tells its procedure so before showing returns.
    PROV_Send(hwnd, WM_ACTIVATEAPP, PROV_Backend.active() ? 1 : 0, 0);
    return 0;
}

BOOL WINAPI UpdateWindow(HWND hwnd) { return PROV_Window(hwnd) != NULL; }

HWND WINAPI SetFocus(HWND hwnd) {
    HWND__ *w = PROV_Window(hwnd);
    if (w)
        PROV_Backend.focus(w);
    return NULL;
}

int WINAPI GetSystemMetrics(int index) {
    int width = 0, height = 0;
    if (!PROV_Backend.screen(&width, &height))
        return 0;
    return index == SM_CXSCREEN ? width : index == SM_CYSCREEN ? height : 0;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR) { return &arrowCursor; }

HICON WINAPI LoadIconA(HINSTANCE, LPCSTR) { return &applicationIcon; }

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    HCURSOR previous = shownCursor;
    shownCursor = cursor;
    PROV_Backend.cursor(cursor != NULL);
    return previous;
}

// Closing destroys the window: the procedure hears WM_DESTROY, then the window disappears.
static void PROV_Destroy(HWND hwnd) {
    HWND__ *w = PROV_Window(hwnd);
    if (!w)
        return;
    PROV_Send(hwnd, WM_DESTROY, 0, 0);
    w->destroyed = true;
    PROV_Backend.hide(w);
    PROV_Backend.stayAwake(false);
}

// No backend draws a frame of its own: a window's outer rectangle is its client area.
BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD, BOOL) { return rect != NULL; }

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    HWND__ *w = PROV_Window(hwnd);
    if (!w || !rect)
        return 0;
    int width = 0, height = 0;
    PROV_Backend.size(w, &width, &height);
    *rect = RECT{0, 0, width, height};
    return 1;
}

BOOL WINAPI ClientToScreen(HWND hwnd, POINT *point) {
    HWND__ *w = PROV_Window(hwnd);
    if (!w || !point)
        return 0;
    int x = 0, y = 0;
    PROV_Backend.position(w, &x, &y);
    point->x += x;
    point->y += y;
    return 1;
}

// Only the style matters here: framed and resizable, or a bare pop-up.
LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
    HWND__ *w = PROV_Window(hwnd);
    if (!w || index != GWL_STYLE)
        return 0;
    PROV_Backend.frame(w, PROV_Framed((DWORD)value));
    return 1;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND, int x, int y, int width, int height, UINT flags) {
    HWND__ *w = PROV_Window(hwnd);
    if (!w)
        return 0;
    PROV_Backend.place(w, x, y, width > 0 ? width : 1, height > 0 ? height : 1,
                       (flags & SWP_SHOWWINDOW) != 0);
    return 1;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    if (!PROV_Window(hwnd))
        return 0;
    PROV_Destroy(hwnd);
    return 1;
}

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_CLOSE: PROV_Destroy(hwnd); return 0;
    case WM_SETCURSOR: PROV_Backend.cursor(true); return 1; // the class's arrow
    case WM_SYSCOMMAND:
        if (wParam == SC_CLOSE)
            return PROV_Send(hwnd, WM_CLOSE, 0, 0);
        return 1; // power saving and the rest are allowed by default
    default: return 0;
    }
}
