// Start-up in its fixed order: the effect's settings, window, buffers, display, effect.
#include "app/app.h"
#include "app/host.h"
#include "display/ddraw.h"
#include "platform/fit.h"
#include "fxframe.h"
#include "frame/frame.h"
#include "fail/box.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Tells the user which start-up step failed; the step itself may have said why already.
static int32_t WIN_ReportFailure(LPCSTR step) {
    // The step's text is the box's whole message; the caller gets the 0 back, so a failed step can
    // end with return WIN_ReportFailure(...).
    FAIL_Box(NULL, step, "ERROR", MB_ICONEXCLAMATION);
    return 0;
}

// A step that failed, with the reason it gave through FAIL_Say where it gave one.
static int32_t WIN_ReportStep(LPCSTR step) {
    // An empty reason means the step gave none, and the box names the step alone.
    if (!FAIL_Reason()[0])
        return WIN_ReportFailure(step);
    // snprintf cuts a step and reason longer than 300 bytes short instead of running past the
    // buffer.
    char text[300];
    snprintf(text, sizeof text, "%s: %s", step, FAIL_Reason());
    return WIN_ReportFailure(text);
}

// Words are split at spaces and tabs. A null or blank line has no words and gives 1, and
// "--window" may come more than once.
int32_t WIN_ReadCommandLine(LPCSTR cmdLine) {
    const char *at = cmdLine ? cmdLine : "";
    while (*at) {
        size_t length = strcspn(at, " \t");
        // The length test keeps a longer word such as "--windowed" from matching on its first
        // eight letters.
        if (length == 8 && !strncmp(at, "--window", 8))
            Display.windowed = 1;
        else if (length) {
            char text[160];
            // A word is quoted to at most 64 characters, so the whole text fits in 160 bytes.
            snprintf(text, sizeof text, "Unknown option \"%.*s\". The one option: --window",
                     (int)(length < 64 ? length : 64), at);
            return WIN_ReportFailure(text);
        }
        at += length;
        // A line that starts with blanks first gives a word of length 0, which neither branch
        // takes; strspn then steps over the blanks.
        at += strspn(at, " \t");
    }
    return 1;
}

int32_t WIN_CheckMode(void) {
    if (FB_ModeShown(VIS_Width, VIS_Height, VIS_Depth))
        return 1;
    char text[256];
    snprintf(text, sizeof text,
             "The effect's mode cannot be shown: VIS_Width %ld, VIS_Height %ld, VIS_Depth %ld.\n"
             "Width and height must be 1 to %d pixels, and the depth 8, 16, 24 or 32 bits.",
             (long)VIS_Width, (long)VIS_Height, (long)VIS_Depth, VIS_MAX_SIDE);
    return WIN_ReportFailure(text);
}

// The buffers and the display made again for the mode settings as they are now; the window
// shaped for them, or left as the user made it.
static int32_t WIN_Remake(bool reshape) {
    // The mode is checked before anything is closed, so a mode out of range leaves the running
    // display as it was.
    if (!WIN_CheckMode())
        return 0;
    DDRAW_Close();
    if (!FB_MakeBuffers())
        return WIN_ReportFailure(FAIL_Reason());
    // An 8-bit mode asks the display for 32-bit pixels; the other depths are asked for as they
    // are.
    int32_t paletted = VIS_Depth == 8;
    if (reshape)
        WIN_Reshape(MainWindow);
    DDRAW_SetFrame(VIS_Width, VIS_Height, paletted ? 32 : VIS_Depth);
    // The || puts up the box only when DDRAW_Open fails, and the result is still 0.
    return DDRAW_Open() || WIN_ReportFailure("DDRAW_Init");
}

int32_t HOST_ChangeMode(void) { return WIN_Remake(true); }

int32_t WIN_FollowWindow(void) {
    RECT client;
    // A minimised window's client area is empty and would shrink the frame to nothing, so it is
    // left alone.
    if (!App.followScale || !Display.windowed || App.minimized ||
        !GetClientRect(MainWindow, &client))
        return 0;
    // For example, a 1280x720 client area at scale 2 gives a 640x360 frame, and a client narrower
    // than the scale gives 0, which is raised to 1.
    int32_t width = client.right / App.followScale, height = client.bottom / App.followScale;
    width = width < 1 ? 1 : width > VIS_MAX_SIDE ? VIS_MAX_SIDE : width;
    height = height < 1 ? 1 : height > VIS_MAX_SIDE ? VIS_MAX_SIDE : height;
    if (width == VIS_Width && height == VIS_Height)
        return 0;
    VIS_Width = width, VIS_Height = height;
    // WIN_Remake has already shown its box; setting App.failure stops drawing, and destroying the
    // window posts the quit.
    if (!WIN_Remake(false)) {
        snprintf(App.failure, sizeof App.failure, "DDRAW_Init");
        DestroyWindow(MainWindow);
    }
    // 1 even after a failure, so the pass counts as a switch and draws nothing this time.
    return 1;
}

int32_t WIN_StartUp(HINSTANCE instance, LPCSTR cmdLine, int cmdShow) {
    if (!WIN_ReadCommandLine(cmdLine) || !WIN_CheckMode())
        return 0;
    if (!WIN_Init(instance, cmdShow))
        return WIN_ReportFailure("WIN_Init");
    if (!FB_MakeBuffers())
        return WIN_ReportFailure(FAIL_Reason());
    int32_t paletted = VIS_Depth == 8;
    if (!DDRAW_Init(VIS_Width, VIS_Height, paletted ? 32 : VIS_Depth, MainWindow))
        return WIN_ReportFailure("DDRAW_Init");
    // A hook that threw left its text in App.failure; an effect that refused is named as VIS_Init,
    // with its reason.
    if (!HOST_Init())
        return App.failure[0] ? WIN_ShowFailure() : WIN_ReportStep("VIS_Init");
    APP_CueHeldMusic();
    // The clock starts only after the effect's start-up, so time spent loading does not count
    // toward the frames' seconds.
    StartTime = timeGetTime();
    return 1;
}

int32_t HOST_StartUp(const char *options) {
    return WIN_StartUp(GetModuleHandleA(NULL), options, SW_SHOWDEFAULT);
}
