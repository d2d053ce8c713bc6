// The effect's hooks are called through one guard: an exception that escapes the effect is
// caught at the framework's edge and reported, instead of ending the process with an abort.
#include "app/app.h"
#include "fxframe.h"

#include <stdio.h>

#include <exception>

char Failure[256];
void WIN_Fail(const char *reason) { FAIL_Say(reason); }

int32_t WIN_Guard(const char *hook, void (*call)(void *), void *context) {
    try {
        call(context);
        return 1;
    } catch (const std::exception &e) {
        snprintf(Failure, sizeof Failure, "%s threw an exception: %s", hook, e.what());
    } catch (...) {
        snprintf(Failure, sizeof Failure, "%s threw an exception of an unknown type", hook);
    }
    return 0;
}

int32_t WIN_ShowFailure(void) {
    MessageBoxA(NULL, Failure, "ERROR", MB_ICONEXCLAMATION);
    return 0;
}
