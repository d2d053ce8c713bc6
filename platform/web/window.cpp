// Window services in the page: one window, the canvas; showing it activates it while the page
// is visible.
#include "platform/web/web.h"

#include <emscripten.h>
#include <string.h>

static HWND__ theWindow;
static bool created;
static WNDCLASSA theClass;

HWND__ *WEBP_Window(HWND hwnd) {
    return hwnd == &theWindow && created && !theWindow.destroyed ? &theWindow : NULL;
}

LRESULT WEBP_Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND__ *w = WEBP_Window(hwnd);
    return w ? w->proc(hwnd, message, wParam, lParam) : 0;
}

ATOM WINAPI RegisterClassA(const WNDCLASSA *wc) {
    if (!wc || !wc->lpfnWndProc || theClass.lpfnWndProc)
        return 0;
    theClass = *wc;
    return 0xC000;
}

HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR, DWORD, int, int, int, int, HWND, HMENU,
                            HINSTANCE, LPVOID) {
    if (created || !className || !theClass.lpszClassName ||
        strcmp(className, theClass.lpszClassName) != 0)
        return NULL;
    theWindow = HWND__{theClass.lpfnWndProc, false, 0, 0};
    created = true;
    WEBP_Listen(&theWindow);
    return &theWindow;
}

BOOL WINAPI ShowWindow(HWND hwnd, int) {
    if (!WEBP_Window(hwnd))
        return 0;
    WEBP_Send(hwnd, WM_ACTIVATEAPP, WEBP_Visible() ? 1 : 0, 0);
    return 0;
}

BOOL WINAPI UpdateWindow(HWND hwnd) { return WEBP_Window(hwnd) != NULL; }
HWND WINAPI SetFocus(HWND) { return NULL; }

// The page's size stands for the screen's.
int WINAPI GetSystemMetrics(int index) {
    return index == SM_CXSCREEN   ? EM_ASM_INT({ return window.innerWidth; })
           : index == SM_CYSCREEN ? EM_ASM_INT({ return window.innerHeight; })
                                  : 0;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR) { return NULL; }
HICON WINAPI LoadIconA(HINSTANCE, LPCSTR) { return NULL; }
HCURSOR WINAPI SetCursor(HCURSOR) { return NULL; }

BOOL WINAPI DestroyWindow(HWND hwnd) {
    if (!WEBP_Window(hwnd))
        return 0;
    WEBP_Send(hwnd, WM_DESTROY, 0, 0);
    theWindow.destroyed = true;
    return 1;
}

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE)
        DestroyWindow(hwnd);
    return message == WM_SYSCOMMAND ? 1 : 0;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    if (!WEBP_Window(hwnd) || !rect)
        return 0;
    *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return 1;
}

BOOL WINAPI ClientToScreen(HWND hwnd, POINT *) { return WEBP_Window(hwnd) != NULL; }
BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD, BOOL) { return rect != NULL; }
LONG WINAPI SetWindowLongA(HWND, int, LONG) { return 0; }
BOOL WINAPI SetWindowPos(HWND, HWND, int, int, int, int, UINT) { return 1; }
