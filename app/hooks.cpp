// The effect's hooks are called through one guard: an exception that escapes the effect is
// caught at the framework's edge and reported, instead of ending the process with an abort.
#include "app/app.h"
#include "effect/vis.h"

#include <stdio.h>

#include <exception>

char HookError[256];

int32_t WIN_Guard(const char *hook, void (*call)(void *), void *context) {
    try {
        call(context);
        return 1;
    } catch (const std::exception &e) {
        snprintf(HookError, sizeof HookError, "%s threw an exception: %s", hook, e.what());
    } catch (...) {
        snprintf(HookError, sizeof HookError, "%s threw an exception of an unknown type", hook);
    }
    return 0;
}

int32_t WIN_ReportHookError(void) {
    MessageBoxA(NULL, HookError, "ERROR", MB_ICONEXCLAMATION);
    return 0;
}
