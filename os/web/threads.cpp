// The browser's page runs on one thread: none is started, so whatever splits work does it all on
// the caller's. The lock and the count have nothing to guard against.
#include "os/threads.h"

OS_Thread OS_StartThread(void (*)(void *), void *) { return 0; }
void OS_JoinThread(OS_Thread) {}
int32_t OS_Cores(void) { return 1; }

struct OS_Lock {
    int unused;
};
OS_Lock *OS_NewLock(void) { return new OS_Lock{0}; }
void OS_Take(OS_Lock *) {}
void OS_Give(OS_Lock *) {}

struct OS_Signal {
    int count;
};
OS_Signal *OS_NewSignal(void) { return new OS_Signal{0}; }
void OS_Raise(OS_Signal *signal) { signal->count++; }
void OS_Await(OS_Signal *signal) { signal->count--; }
void OS_FreeSignal(OS_Signal *signal) { delete signal; }
void OS_Spin(void) {}
void OS_Yield(void) {}
void OS_Nap(int32_t) {}
