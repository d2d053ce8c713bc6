// The fake window, message, dialog, clock and text services.
#include "tests/fake/internal.h"

#include <stdlib.h>

#include <stdexcept>

using fake::H;
using fake::Record;
using fake::script;

// The window procedure of the class last registered. It is null before any RegisterClassA or after
// Reset, which is why every caller checks it before calling.
static WNDPROC Procedure() { return fake::registered.lpfnWndProc; }

ATOM WINAPI RegisterClassA(const WNDCLASSA *wc) {
    // A null class name is recorded as empty text. The whole class is kept so later calls can
    // reach its procedure.
    Record("RegisterClassA", {H(wc)}, {wc->lpszClassName ? wc->lpszClassName : ""});
    fake::registered = *wc;
    return script.classAtom;
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    // Negative positions or sizes are stored sign-extended in the record. The window handle
    // answered is always script.window.
    Record("CreateWindowExA",
           {exStyle, style, (uint64_t)x, (uint64_t)y, (uint64_t)width, (uint64_t)height, H(parent),
            H(menu), H(instance), H(param)},
           {className, windowName});
    return script.window;
}

BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
    Record("ShowWindow", {H(hwnd), (uint64_t)cmdShow});
    // When activateOnShow is set, WM_ACTIVATEAPP with wParam 1 reaches the procedure before
    // ShowWindow returns.
    if (script.activateOnShow && Procedure())
        Procedure()(hwnd, WM_ACTIVATEAPP, 1, 0);
    return 0;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
    Record("UpdateWindow", {H(hwnd)});
    return 1;
}

HWND WINAPI SetFocus(HWND hwnd) {
    Record("SetFocus", {H(hwnd)});
    return NULL;
}

int WINAPI GetSystemMetrics(int index) {
    Record("GetSystemMetrics", {(uint64_t)index});
    // Every index other than SM_CXSCREEN is answered with the screen height.
    return index == SM_CXSCREEN ? script.screenWidth : script.screenHeight;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    Record("LoadCursorA", {H(instance), H(name)});
    return (HCURSOR)0xC0;
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    Record("LoadIconA", {H(instance), H(name)});
    return (HICON)0x1C;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    Record("SetCursor", {H(cursor)});
    return NULL;
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    Record("MessageBoxA", {H(owner), type}, {text, caption});
    return fake::script.box;
}

BOOL WINAPI PeekMessageW(MSG *msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    Record("PeekMessageW", {H(hwnd), filterMin, filterMax, remove});
    // The front message is copied but not removed, whatever remove asks, so a following
    // GetMessageW takes that same message.
    if (fake::queue.empty())
        return 0;
    *msg = fake::queue.front();
    return 1;
}

BOOL WINAPI GetMessageW(MSG *msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    Record("GetMessageW", {H(hwnd), filterMin, filterMax});
    // An empty queue throws instead of blocking. A WM_QUIT returns 0 so the caller's loop ends.
    if (fake::queue.empty())
        throw std::logic_error("fake: GetMessageW on an empty queue would block forever");
    *msg = fake::queue.front();
    fake::queue.pop_front();
    return msg->message != WM_QUIT;
}

BOOL WINAPI TranslateMessage(const MSG *msg) {
    Record("TranslateMessage", {msg->message, msg->wParam});
    return 0;
}

// Messages for a window go to its procedure; thread messages such as WM_QUIT go nowhere.
LRESULT WINAPI DispatchMessageA(const MSG *msg) {
    Record("DispatchMessageA", {msg->message, msg->wParam});
    // A message without a window, such as the quit message PostQuitMessage queues, returns 0
    // untouched.
    if (!msg->hwnd || !Procedure())
        return 0;
    return Procedure()(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WINAPI WaitMessage(void) {
    Record("WaitMessage");
    // Returns at once after onWait, which is where a test can queue the next message for the loop.
    if (script.onWait)
        script.onWait();
    return 1;
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Record("PostMessageA", {H(hwnd), message, wParam, (uint64_t)lParam});
    MSG msg = {};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // Posted messages join the same queue that fake::Post fills.
    fake::queue.push_back(msg);
    return 1;
}

void WINAPI PostQuitMessage(int exitCode) {
    Record("PostQuitMessage", {(uint64_t)exitCode});
    // The message has no window, so DispatchMessageA hands it to no procedure.
    MSG msg = {};
    msg.message = WM_QUIT;
    msg.wParam = (WPARAM)exitCode;
    fake::queue.push_back(msg);
}

// Closing destroys the window, as on Windows; everything else answers the scripted value.
LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Record("DefWindowProcA", {H(hwnd), message, wParam, (uint64_t)lParam});
    if (message != WM_CLOSE)
        return script.defaultResult;
    // WM_DESTROY is sent straight into the procedure before DefWindowProcA returns.
    if (Procedure())
        Procedure()(hwnd, WM_DESTROY, 0, 0);
    return 0;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    Record("DestroyWindow", {H(hwnd)});
    // Like closing, the destroy message reaches the procedure at once, not through the queue.
    if (Procedure())
        Procedure()(hwnd, WM_DESTROY, 0, 0);
    return 1;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    Record("GetClientRect", {H(hwnd)});
    *rect = script.client;
    return 1;
}

BOOL WINAPI ClientToScreen(HWND hwnd, POINT *point) {
    Record("ClientToScreen", {H(hwnd)});
    // The client rectangle is taken as starting at script.clientOrigin on the screen.
    point->x += script.clientOrigin.x;
    point->y += script.clientOrigin.y;
    return 1;
}

// A frame of 8 pixels and a caption of 23 more, as Windows' default theme draws them.
BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    Record("AdjustWindowRect", {style, (uint64_t)menu});
    // For example, a 640 by 480 client rectangle at 0, 0 becomes -8, -31, 648, 488, an outer size
    // of 656 by 519.
    rect->left -= 8, rect->top -= 31, rect->right += 8, rect->bottom += 8;
    return 1;
}

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
    Record("SetWindowLongA", {H(hwnd), (uint64_t)index, (uint32_t)value});
    return 0;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND after, int x, int y, int width, int height, UINT flags) {
    Record("SetWindowPos",
           {H(hwnd), H(after), (uint64_t)x, (uint64_t)y, (uint64_t)width, (uint64_t)height, flags});
    return 1;
}

DWORD WINAPI GetTickCount(void) {
    Record("GetTickCount");
    return fake::NextReading(script.ticks, script.tick);
}

// The process ends as it would: a test that reaches it fails by its exit code.
void WINAPI ExitProcess(UINT exitCode) {
    Record("ExitProcess", {exitCode});
    exit((int)exitCode);
}

void WINAPI Sleep(DWORD milliseconds) {
    Record("Sleep", {milliseconds});
    // Advances the clock that timeGetTime falls back on once its queued readings run out.
    // GetTickCount's tick is left alone.
    script.time += milliseconds;
}

DWORD WINAPI timeGetTime(void) {
    Record("timeGetTime");
    return fake::NextReading(script.times, script.time);
}

int WINAPI SetBkMode(HDC dc, int mode) {
    Record("SetBkMode", {H(dc), (uint64_t)mode});
    return 0;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    Record("SetBkColor", {H(dc), color});
    return 0;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    Record("SetTextColor", {H(dc), color});
    return 0;
}

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    // Records exactly length characters of the text, so it need not end with a null.
    Record("TextOutA", {H(dc), (uint64_t)x, (uint64_t)y, (uint64_t)length},
           {std::string(text, (size_t)length)});
    return 1;
}

BOOL WINAPI TrackMouseEvent(TRACKMOUSEEVENT *track) {
    Record("TrackMouseEvent", {track->cbSize, track->dwFlags, H(track->hwndTrack)});
    return 1;
}
