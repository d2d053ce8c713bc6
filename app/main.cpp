// The program's entry: start-up in a fixed order, then the frame loop until the quit message.
#include "app/app.h"
#include "display/ddraw.h"
#include "effect/vis.h"
#include "frame/frame.h"

#include <stdlib.h>
#include <string.h>

HWND MainWindow;
DWORD StartTime;
int32_t AppActive;
uint8_t *FrameBuffer;
uint32_t *ConvertBuffer;

// Tells the user which start-up step failed; the step itself may have said why already.
static int32_t WIN_ReportFailure(LPCSTR step) {
    MessageBoxA(NULL, step, "ERROR", MB_ICONEXCLAMATION);
    return 0;
}

// Sizes are worked out in 64 bits so that no setting can overflow them; a mode with no pixels
// gets no buffer, which ends start-up.
static void *WIN_Alloc(int64_t bytes) { return bytes > 0 ? malloc((size_t)bytes) : NULL; }

// 8-bit mode: palette indices are drawn, converted, and shown on a 32-bit display.
static int32_t WIN_AllocPaletted(void) {
    PAL_SetPalette(NULL);
    int64_t pixels = (int64_t)VIS_Width * VIS_Height;
    ConvertBuffer = (uint32_t *)WIN_Alloc(pixels * 4);
    FrameBuffer = (uint8_t *)WIN_Alloc(pixels);
    if (!ConvertBuffer || !FrameBuffer)
        return 0;
    memset(FrameBuffer, 0, (size_t)pixels);
    return 1;
}

// Native mode: the effect draws the display's own pixels, so only the frame buffer exists.
static int32_t WIN_AllocNative(void) {
    FrameBuffer = (uint8_t *)WIN_Alloc(((int64_t)VIS_Width * VIS_Height * VIS_Depth) >> 3);
    return FrameBuffer != NULL;
}

int32_t WIN_StartUp(HINSTANCE instance, int cmdShow) {
    if (!WIN_Init(instance, cmdShow))
        return WIN_ReportFailure("WIN_Init");
    int32_t paletted = VIS_Depth == 8;
    if (!(paletted ? WIN_AllocPaletted() : WIN_AllocNative()))
        return 0;
    if (!DDRAW_Init(VIS_Width, VIS_Height, paletted ? 32 : VIS_Depth, MainWindow))
        return WIN_ReportFailure("DDRAW_Init");
    if (!VIS_Init(FrameBuffer))
        return WIN_ReportFailure("VIS_Init");
    StartTime = timeGetTime();
    return 1;
}

static void WIN_RunFrame(void) {
    DWORD elapsed = timeGetTime() - StartTime; // unsigned, so right across the timer's wrap
    VIS_Frame(FrameBuffer, (float)((double)elapsed / 1000.0));
    FB_Present();
    DDRAW_Flip();
}

int32_t WIN_Pass(MSG *msg) {
    if (PeekMessageA(msg, NULL, 0, 0, PM_NOREMOVE)) {
        int32_t more = GetMessageA(msg, NULL, 0, 0) != 0;
        TranslateMessage(msg);
        DispatchMessageA(msg);
        return more;
    }
    if (AppActive)
        WIN_RunFrame();
    else
        WaitMessage();
    return 1;
}

// Start-up failures exit with 1; a normal quit returns the quit message's code.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int cmdShow) {
    if (!WIN_StartUp(instance, cmdShow))
        return 1;
    MSG msg;
    memset(&msg, 0, sizeof msg);
    while (WIN_Pass(&msg)) {
    }
    VIS_Shutdown();
    return (int)msg.wParam;
}
