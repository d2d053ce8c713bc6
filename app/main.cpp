// The program's entry: start-up, then the frame loop until the quit message, then shutdown.
#include "app/app.h"
#include "display/ddraw.h"
#include "fxframe.h"
#include "frame/frame.h"
#include "input/input.h"
#include "sound/sound.h"
#include "sync/sync.h"

#include <string.h>

HWND MainWindow;
DWORD StartTime;
int32_t AppActive;

static void WIN_FrameHook(void *seconds) { VIS_Frame(FrameBuffer, *(float *)seconds); }

static void WIN_ShutdownHook(void *) { VIS_Shutdown(); }

// A frame hook that throws ends the program: the window closes, which quits the loop, and the
// box comes once nothing covers it.
static void WIN_RunFrame(void) {
    DWORD elapsed = timeGetTime() - StartTime; // unsigned, so right across the timer's wrap
    SND_Feed();
    float seconds = SND_Time((float)((double)elapsed / 1000.0)); // the music's, while it plays
    SYNC_SetTime(seconds);
    KEY_StartFrame();
    MOUSE_StartFrame();
    if (!WIN_Guard("VIS_Frame", WIN_FrameHook, &seconds)) {
        DestroyWindow(MainWindow);
        return;
    }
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
    if (ToggleWanted)
        WIN_ToggleWindowed(MainWindow);
    else if (WIN_Drawing())
        WIN_RunFrame();
    else
        WaitMessage();
    return 1;
}

// Start-up failures and effects that threw exit with 1; a normal quit returns the quit
// message's code.
int32_t WIN_Finish(const MSG *quit) {
    int32_t failed = Failure[0] != 0;
    if (failed)
        WIN_ShowFailure();
    if (!WIN_Guard("VIS_Shutdown", WIN_ShutdownHook, NULL)) {
        WIN_ShowFailure();
        failed = 1;
    }
    return failed ? 1 : (int32_t)quit->wParam;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int cmdShow) {
    if (!WIN_ReadCommandLine(cmdLine) || !WIN_StartUp(instance, cmdShow))
        return 1;
    MSG msg;
    memset(&msg, 0, sizeof msg);
    while (WIN_Pass(&msg)) {
    }
    return WIN_Finish(&msg);
}
