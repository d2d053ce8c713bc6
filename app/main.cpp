// The program's entry: start-up, then the frame loop until the quit message, then shutdown.
#include "app/app.h"
#include "app/host.h"
#include "display/ddraw.h"
#include "frame/frame.h"
#include "input/input.h"
#include "sound/sound.h"
#include "sync/sync.h"

HWND MainWindow;
DWORD StartTime;
int32_t AppActive;
AppState App;
static int32_t EndWanted, Endless;
static double Length;
static double Held = -1;
static MSG Taken; // the message the last pass took: the quit message's code at the end

void HOST_HoldTime(double seconds) { Held = seconds; }

// Music started at a held time goes on from there.
void APP_CueHeldMusic(void) {
    if (Held >= 0 && SND_Playing())
        SND_Seek(Held);
}

void HOST_End(void) { EndWanted += !EndWanted; }
void HOST_SetEndless(int32_t endless) { Endless = endless; }
void HOST_SetLength(double seconds) { Length = seconds > 0 ? seconds : 0; }
double HOST_Length(void) { return Length; }

void HOST_ShowNow(void) {
    FB_Present();
    DDRAW_Flip();
}

// A frame hook that throws ends the program: the window closes, which quits the loop, and the
// box comes once nothing covers it.
static void WIN_RunFrame(void) {
    DWORD elapsed = timeGetTime() - StartTime; // unsigned, so right across the timer's wrap
    SND_Feed();
    double timer = (double)elapsed / 1000.0;
    double seconds = SND_Time(Held >= 0 ? Held : timer); // the music's, while it plays
    SYNC_SetTime(seconds); // in double: a row's fraction is kept however far the music goes
    KEY_StartFrame();
    MOUSE_StartFrame();
    if (!HOST_Draw((float)seconds)) {
        DestroyWindow(MainWindow);
        return;
    }
    DDRAW_Flip();
    if (EndWanted == 1 && !Endless) {
        EndWanted = 2; // asked once: the close is on its way
        PostMessageA(MainWindow, WM_CLOSE, 0, 0); // as Esc
    }
}

// Messages are taken in their Unicode form and handed to the (ANSI) window procedure as they
// are: a typed character arrives as UTF-16, whatever the system's code page.
int32_t HOST_Pass(void) {
    if (PeekMessageW(&Taken, NULL, 0, 0, PM_NOREMOVE)) {
        int32_t more = GetMessageW(&Taken, NULL, 0, 0) != 0;
        TranslateMessage(&Taken);
        DispatchMessageA(&Taken);
        return more ? HOST_MESSAGE : HOST_QUIT;
    }
    if (App.toggleWanted) {
        WIN_ToggleWindowed(MainWindow);
        return HOST_SWITCHED;
    }
    if (WIN_FollowWindow())
        return HOST_SWITCHED;
    if (HOST_Drawing()) {
        WIN_RunFrame();
        return HOST_FRAME;
    }
    WaitMessage();
    return HOST_WAITED;
}

// Start-up failures and effects that threw exit with 1; a normal quit returns the quit
// message's code.
int32_t HOST_Finish(void) {
    int32_t failed = App.failure[0] != 0;
    if (failed)
        WIN_ShowFailure();
    if (!HOST_Shutdown()) {
        WIN_ShowFailure();
        failed = 1;
    }
    SND_End();
    return failed ? 1 : (int32_t)Taken.wParam;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int cmdShow) {
    if (!WIN_StartUp(instance, cmdLine, cmdShow))
        return 1;
    while (HOST_Pass() != HOST_QUIT) {
    }
    return HOST_Finish();
}
