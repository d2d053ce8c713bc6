// Threads in the page. The threaded build (a host that isolates the page lets the browser share
// its memory) starts them as web workers from a pool made before main; the one-thread build
// starts none, so that whatever splits work does it all on the caller's thread. A fault ends the
// page either way: there is no catching it here (uncaught.cpp).
#include "os/posix/start.h"

#include <emscripten/threading.h>

static void *OS_Run(void *start) {
    OS_ThreadStart s = OS_TakeStart(start);
    s.fn(s.context);
    return NULL;
}

OS_Thread OS_StartThread(void (*fn)(void *), void *context) {
    return emscripten_has_threading_support() ? OS_Create(OS_Run, fn, context) : 0;
}

// The pool holds a worker for each of the browser's processors: no more are asked for.
int32_t OS_Cores(void) {
    int n = emscripten_has_threading_support() ? emscripten_num_logical_cores() : 1;
    return n < 1 ? 1 : n > 256 ? 256 : n;
}
