// The page's events as messages: keys, the mouse and visibility; nothing ever blocks, since the
// browser drives the loop one animation frame at a time. Boxes and the clocks.
#include "platform/web/web.h"

#include "platform/fit.h"

#include <emscripten.h>
#include <emscripten/html5.h>

bool WEBP_Visible(void) {
    return EM_ASM_INT({ return document.visibilityState != 'hidden'; });
}

// Browsers give the virtual-key codes Windows uses. Esc is the browser's: it leaves full screen.
static EM_BOOL WEBP_Key(int, const EmscriptenKeyboardEvent *e, void *window) {
    unsigned long key = e->keyCode;
    if (key == VK_ESCAPE || key == 0)
        return EM_FALSE;
    PROV_Post((HWND)window, WM_KEYDOWN, key, e->repeat ? 1 << 30 : 0);
    return key == VK_SPACE || (key >= 0x21 && key <= 0x28); // no scrolling of the page
}

static EM_BOOL WEBP_KeyUp(int, const EmscriptenKeyboardEvent *e, void *window) {
    if (e->keyCode && e->keyCode != VK_ESCAPE)
        PROV_Post((HWND)window, WM_KEYUP, e->keyCode, 0);
    return EM_FALSE;
}

static EM_BOOL WEBP_Typed(int, const EmscriptenKeyboardEvent *e, void *window) {
    if (e->charCode)
        PROV_Post((HWND)window, WM_CHAR, e->charCode, 1);
    return EM_FALSE;
}

// A point of the page as the client point of the one window: the display mode's pixel under it,
// by the rule that placed the canvas.
static LPARAM WEBP_Point(HWND__ *w, long x, long y) {
    int32_t modeX = (int32_t)x, modeY = (int32_t)y;
    if (w->modeW && w->modeH) {
        RECT at = FIT_Frame(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), w->modeW,
                            w->modeH);
        FIT_PointToFrame(at, (int32_t)x, (int32_t)y, w->modeW, w->modeH, &modeX, &modeY);
    }
    return (LPARAM)(((uint32_t)(uint16_t)modeY << 16) | (uint16_t)modeX);
}

static EM_BOOL WEBP_Mouse(int type, const EmscriptenMouseEvent *e, void *window) {
    static const UINT downs[3] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
    static const UINT ups[3] = {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
    HWND__ *w = PROV_Window((HWND)window);
    if (!w)
        return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
        PROV_Post(w, WM_MOUSELEAVE, 0, 0);
        return EM_FALSE;
    }
    UINT message = WM_MOUSEMOVE;
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button >= 0 && e->button < 3)
        message = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? downs[e->button] : ups[e->button];
    PROV_Post(w, message, 0, WEBP_Point(w, e->clientX, e->clientY));
    return EM_FALSE;
}

// Browsers scroll 100 pixels a notch (or 3 lines); Windows counts WHEEL_DELTA a notch, up +.
static EM_BOOL WEBP_Wheel(int, const EmscriptenWheelEvent *e, void *window) {
    double perNotch = e->deltaMode == DOM_DELTA_PIXEL  ? 100
                      : e->deltaMode == DOM_DELTA_LINE ? 3
                                                       : 1;
    int delta = (int)(-e->deltaY / perNotch * WHEEL_DELTA);
    if (delta)
        PROV_Post((HWND)window, WM_MOUSEWHEEL, (WPARAM)(uint16_t)delta << 16, 0);
    return EM_TRUE; // the page itself does not scroll
}

static EM_BOOL WEBP_Visibility(int, const EmscriptenVisibilityChangeEvent *e, void *window) {
    PROV_Send((HWND)window, WM_ACTIVATEAPP, e->hidden ? 0 : 1, 0);
    return EM_FALSE;
}

void WEBP_Listen(HWND hwnd) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, hwnd, 1, WEBP_Key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, hwnd, 1, WEBP_KeyUp);
    emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, hwnd, 1, WEBP_Typed);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, hwnd, 1, WEBP_Mouse);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, hwnd, 1, WEBP_Mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, hwnd, 1, WEBP_Mouse);
    emscripten_set_mouseleave_callback("body", hwnd, 1, WEBP_Mouse);
    emscripten_set_wheel_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, hwnd, 1, WEBP_Wheel);
    emscripten_set_visibilitychange_callback(hwnd, 1, WEBP_Visibility);
}

// A box is a text in the page, under the picture: browsers' alerts stop the page.
// The JavaScript below is kept from the C++ formatter.
// clang-format off
EM_JS(void, WEBP_Box, (const char *caption, const char *text), {
    var box = document.getElementById('box');
    if (box)
        box.textContent += UTF8ToString(caption) + ': ' + UTF8ToString(text).trim() + '\n';
});
// clang-format on

int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT) {
    WEBP_Box(caption ? caption : "Error", text ? text : "");
    return 1;
}

DWORD WINAPI GetTickCount(void) { return (DWORD)(uint64_t)emscripten_get_now(); }

// The JavaScript below is kept from the C++ formatter.
// clang-format off
EM_JS(int, WEBP_FixedTime, (void), {
    var time = new URLSearchParams(location.search).get('time');
    if (time == null)
        return -1;
    var digits = time.length >= 1 && time.length <= 10;
    for (var i = 0; i < time.length; i++)
        digits = digits && time.charCodeAt(i) >= 48 && time.charCodeAt(i) <= 57;
    if (!digits || Number(time) > 2147483647) {
        document.getElementById('box').textContent +=
            '?time= wants whole milliseconds from 0 to 2147483647, not "' + time + '": ignored\n';
        return -1;
    }
    return Number(time);
});
// clang-format on

DWORD WINAPI timeGetTime(void) { return (DWORD)(uint64_t)emscripten_get_now(); }
void WINAPI Sleep(DWORD) {}
