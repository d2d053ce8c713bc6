// Where a thread's faults are not caught (Windows, the browser): the call simply runs, and a
// fault ends the process as it would have.
#include "os/threads.h"

#include <stddef.h>

int32_t OS_RunCaught(void (*fn)(void *), void *context) {
    fn(context);
    return 0;
}

void OS_Refault(int32_t, const char *) {}

const char *OS_FaultPlace(void) { return NULL; }
