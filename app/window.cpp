// The main window: a borderless pop-up over the whole screen, or an ordinary window, and what its
// messages do.
#include "app/app.h"
#include "app/host.h"
#include "data/data.h"
#include "display/ddraw.h"
#include "platform/fit.h"
#include "fxframe.h"
#include "input/input.h"
#include "sound/sound.h"

#include <stdio.h>
#include <string.h>

// The window's outer rectangle: the desktop for full screen (its size taken before the display
// mode changes); else a window centred on it whose client area is the frame at the largest
// whole factor that fits in three quarters of the desktop's width and height, or, for a tool
// whose frame follows its window, the frame at the tool's own scale. A window placed to one side
// is centred in that half of the desktop, its frame fitted in the half's width.
static RECT WIN_WindowArea(void) {
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    RECT area = {0, 0, width, height};
    if (!Display.windowed)
        return area;
    int room = App.side ? width / 2 - width / 32 : width * 3 / 4;
    RECT fit = FIT_Frame(room, height * 3 / 4, VIS_Width, VIS_Height);
    area.right = App.followScale ? VIS_Width * App.followScale : fit.right - fit.left;
    area.bottom = App.followScale ? VIS_Height * App.followScale : fit.bottom - fit.top;
    AdjustWindowRect(&area, WS_OVERLAPPEDWINDOW, 0);
    LONG outerW = area.right - area.left, outerH = area.bottom - area.top;
    int half = width / 2;
    area.left = !App.side ? (width - outerW) / 2 : (App.side > 0 ? half : 0) + (half - outerW) / 2;
    area.left = area.left + outerW > width ? width - outerW : area.left;
    area.left = area.left < 0 ? 0 : area.left;
    area.top = (height - outerH) / 2;
    area.right = area.left + outerW;
    area.bottom = area.top + outerH;
    return area;
}

static DWORD WIN_Style(void) { return Display.windowed ? WS_OVERLAPPEDWINDOW : WS_POPUP; }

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
    RECT area = WIN_WindowArea();
    MainWindow =
        CreateWindowExA(0, "cname", DATA_Title() ? DATA_Title() : "cname", WIN_Style(), area.left,
                        area.top, area.right - area.left, area.bottom - area.top, NULL, NULL,
                        instance, NULL);
    if (!MainWindow)
        return 0;
    SND_SetWindow(MainWindow); // told of each buffer of music played
    ShowWindow(MainWindow, cmdShow);
    UpdateWindow(MainWindow);
    SetFocus(MainWindow);
    return 1;
}

void WIN_Reshape(HWND hwnd) {
    RECT area = WIN_WindowArea();
    SetWindowLongA(hwnd, GWL_STYLE, (LONG)(WIN_Style() | WS_VISIBLE));
    SetWindowPos(hwnd, NULL, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

void WIN_ToggleWindowed(HWND hwnd) {
    App.toggleWanted = 0;
    if (!Display.path)
        return;
    DDRAW_Close();
    Display.windowed = !Display.windowed;
    WIN_Reshape(hwnd);
    if (!DDRAW_Open()) {
        snprintf(App.failure, sizeof App.failure, "DDRAW_Init");
        DestroyWindow(hwnd);
    }
}

static void WIN_KeyDown(HWND hwnd, WPARAM key) {
    if (App.ownKeys && App.keyHook)
        App.keyHook((int32_t)key);
    else if (key == VK_ESCAPE)
        PostMessageA(hwnd, WM_CLOSE, 0, 0); // closing destroys the window, which quits
    else if (key == VK_SPACE)
        DDRAW_ToggleFps(); // auto-repeat toggles again, as a held key should
    else if (App.keyHook)
        App.keyHook((int32_t)key);
}

int32_t HOST_Drawing(void) {
    if (App.failure[0])
        return 0;
    // A window is watched while another program has the focus, as while editing the effect.
    return Display.windowed ? !App.minimized : AppActive;
}

LRESULT CALLBACK WIN_WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // What the effect reads of the keyboard and the mouse; each message still has its meaning
    // below (Esc, Space, Alt+Enter).
    KEY_Message(message, wParam, lParam);
    MOUSE_Message(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY: PostQuitMessage(0); break;
    case WM_ACTIVATEAPP:
        if (wParam && !AppActive && DDrawObject)
            DDRAW_RestartFps(); // no frames were drawn while inactive
        AppActive = wParam != 0;
        if (!wParam) { // keys and buttons released elsewhere would stay held
            KEY_Clear();
            MOUSE_Clear();
        }
        break;
    case WM_SIZE: App.minimized = wParam == SIZE_MINIMIZED; break;
    case WM_SETCURSOR:
        if (Display.windowed)
            break; // the class's arrow, as any window shows
        SetCursor(NULL);
        return 1;
    case WM_KEYDOWN: WIN_KeyDown(hwnd, wParam); break;
    case MM_WOM_DONE: SND_Feed(); break; // a buffer played: the next is due, drawing or not
    case WM_SYSKEYDOWN:
        if (wParam == VK_RETURN && (lParam & (1 << 29))) { // with Alt held
            if (Display.path)
                App.toggleWanted = !App.toggleWanted;
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // No screen saver or monitor power-down over a running effect.
        if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER)
            return 0;
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
