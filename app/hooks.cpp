// The effect's hooks are called through one guard: an exception that escapes the effect is
// caught at the framework's edge and reported, instead of ending the process with an abort.
#include "app/app.h"
#include "app/host.h"
#include "display/ddraw.h"
#include "frame/frame.h"
#include "platform/fit.h"
#include "fail/box.h"

#include <stdio.h>

#include <exception>

int32_t APP_Guard(const char *hook, void (*call)(void *), void *context) {
    try {
        call(context);
        return 1;
    } catch (const std::exception &e) {
        snprintf(App.failure, sizeof App.failure, "%s threw an exception: %s", hook, e.what());
    } catch (...) {
        snprintf(App.failure, sizeof App.failure, "%s threw an exception of an unknown type", hook);
    }
    return 0;
}

int32_t WIN_ShowFailure(void) {
    FAIL_Box(NULL, App.failure, "ERROR", MB_ICONEXCLAMATION);
    return 0;
}

const char *HOST_Failure(void) { return App.failure; }

void HOST_Forgive(void) { App.failure[0] = 0; }

static void APP_InitHook(void *ready) { *(int32_t *)ready = VIS_Init(FrameBuffer); }
static void APP_FrameHook(void *seconds) { VIS_Frame(FrameBuffer, *(float *)seconds); }
static void APP_ShutdownHook(void *) { VIS_Shutdown(); }

// A reason the effect gave and got past is no reason any more.
int32_t HOST_Init(void) {
    int32_t ready = 0, aspectW = FIT_AspectW, aspectH = FIT_AspectH;
    DDRAW_SetAspect(0, 0);
    FAIL_Say(NULL);
    if (!APP_Guard("VIS_Init", APP_InitHook, &ready) || !ready)
        return 0;
    FAIL_Say(NULL);
    if (Display.windowed && MainWindow && (FIT_AspectW != aspectW || FIT_AspectH != aspectH))
        WIN_Reshape(MainWindow); // the shape asked for changes a window's size
    return 1;
}

int32_t HOST_Shutdown(void) { return APP_Guard("VIS_Shutdown", APP_ShutdownHook, NULL); }

int32_t HOST_Draw(float seconds) {
    if (!APP_Guard("VIS_Frame", APP_FrameHook, &seconds))
        return 0;
    FB_Present();
    return 1;
}
