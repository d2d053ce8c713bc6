// The main window: a borderless pop-up over the whole screen, and what its messages do.
#include "app/app.h"
#include "display/ddraw.h"

#include <string.h>

int32_t WIN_Init(HINSTANCE instance, int cmdShow) {
    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WIN_WndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(NULL, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.lpszClassName = "cname";
    if ((WORD)RegisterClassA(&wc) == 0)
        return 0;
    // The desktop's size, taken before the display mode changes.
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    MainWindow = CreateWindowExA(0, "cname", "cname", WS_POPUP, 0, 0, width, height, NULL, NULL,
                                 instance, NULL);
    if (!MainWindow)
        return 0;
    ShowWindow(MainWindow, cmdShow);
    UpdateWindow(MainWindow);
    SetFocus(MainWindow);
    return 1;
}

static void WIN_KeyDown(HWND hwnd, WPARAM key) {
    if (key == VK_ESCAPE)
        PostMessageA(hwnd, WM_CLOSE, 0, 0); // closing destroys the window, which quits
    else if (key == VK_SPACE)
        DDRAW_ToggleFps(); // auto-repeat toggles again, as a held key should
}

LRESULT CALLBACK WIN_WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY: PostQuitMessage(0); break;
    case WM_ACTIVATEAPP:
        if (wParam && !AppActive && DDrawObject)
            DDRAW_RestartFps(); // no frames were drawn while inactive
        AppActive = wParam != 0;
        break;
    case WM_SETCURSOR: SetCursor(NULL); return 1;
    case WM_KEYDOWN: WIN_KeyDown(hwnd, wParam); break;
    case WM_SYSCOMMAND:
        // No screen saver or monitor power-down over a running effect.
        if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER)
            return 0;
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
