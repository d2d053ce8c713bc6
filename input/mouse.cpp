// The mouse: where the pointer is over the picture, its buttons and its wheel.
#include "input/input.h"

#include "display/ddraw.h"

static int32_t PointerSeen;             // 1 while the pointer is over the window's client area
static int32_t PointerX, PointerY;      // in client pixels
static int32_t ButtonsHeld;             // MOUSE_LEFT | MOUSE_RIGHT | MOUSE_MIDDLE
static int32_t ButtonsWentDown;         // since the frame started last
static int32_t ButtonsFrame;            // held, or pressed since the effect's last frame
static int32_t WheelTurned, WheelFrame; // in WHEEL_DELTA units until the frame takes whole notches
static int32_t LeaveAsked;              // a WM_MOUSELEAVE is asked for

int32_t MOUSE_Get(int32_t *x, int32_t *y, int32_t *buttons) {
    int32_t fx = -1, fy = -1;
    int32_t over = PointerSeen && DDRAW_ClientToFrame(PointerX, PointerY, &fx, &fy);
    if (x)
        *x = fx;
    if (y)
        *y = fy;
    if (buttons)
        *buttons = ButtonsFrame | ButtonsHeld;
    return over;
}

int32_t MOUSE_Wheel(void) { return WheelFrame; }

static int32_t MOUSE_Button(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return MOUSE_LEFT;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return MOUSE_RIGHT;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return MOUSE_MIDDLE;
    default: return 0;
    }
}

// Client coordinates are signed 16-bit halves of lParam: left of or above the window they are
// negative (while a button holds the pointer captured).
static void MOUSE_At(HWND hwnd, LPARAM lParam) {
    PointerX = (int16_t)(lParam & 0xFFFF);
    PointerY = (int16_t)((lParam >> 16) & 0xFFFF);
    PointerSeen = 1;
    if (!LeaveAsked) { // Windows says the pointer left only when asked, once a time
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, hwnd, 0};
        LeaveAsked = TrackMouseEvent(&track) != 0;
    }
}

int32_t MOUSE_Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int32_t button = MOUSE_Button(message);
    switch (message) {
    case WM_MOUSEMOVE: MOUSE_At(hwnd, lParam); return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        MOUSE_At(hwnd, lParam);
        ButtonsHeld |= button;
        ButtonsWentDown |= button;
        return 1;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        MOUSE_At(hwnd, lParam);
        ButtonsHeld &= ~button;
        return 1;
    case WM_MOUSEWHEEL: WheelTurned += (int16_t)((wParam >> 16) & 0xFFFF); return 1;
    case WM_MOUSELEAVE:
        PointerSeen = 0;
        LeaveAsked = 0;
        return 1;
    default: return 0;
    }
}

void MOUSE_StartFrame(void) {
    ButtonsFrame = ButtonsWentDown;
    ButtonsWentDown = 0;
    // Whole notches only; what a fine-grained wheel turned beyond them waits for the next frame.
    WheelFrame = WheelTurned / WHEEL_DELTA;
    WheelTurned -= WheelFrame * WHEEL_DELTA;
}

void MOUSE_Clear(void) { ButtonsHeld = ButtonsWentDown = ButtonsFrame = 0; }
