// Threads on POSIX systems, each taking its own faults (the locks and signals are locks.cpp's).
#include "os/threads.h"

#include "os/posix/caught.h"
#include "os/posix/start.h"

#include <pthread.h>
#include <setjmp.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

// A thread takes its own faults (the synchronous signals, which cannot be passed to another
// thread), on a stack of its own so that an overflowed one is caught too.
static void *OS_Run(void *start) {
    OS_ThreadStart s = OS_TakeStart(start);
    static const size_t size = 64 * 1024;
    stack_t alternate = {}, none = {};
    alternate.ss_sp = malloc(size);
    alternate.ss_size = size;
    if (alternate.ss_sp)
        sigaltstack(&alternate, NULL);
    sigset_t faults;
    sigemptyset(&faults);
    sigaddset(&faults, SIGSEGV);
    sigaddset(&faults, SIGBUS);
    sigaddset(&faults, SIGFPE);
    sigaddset(&faults, SIGILL);
    pthread_sigmask(SIG_UNBLOCK, &faults, NULL);
    s.fn(s.context);
    none.ss_flags = SS_DISABLE;
    sigaltstack(&none, NULL);
    free(alternate.ss_sp);
    return NULL;
}

// The catch under way on this thread, where a fault's handler (the live host's) jumps.
static thread_local sigjmp_buf *Catcher;
static thread_local volatile sig_atomic_t CaughtFault;
static const char *volatile FaultPlace;

int32_t OS_RunCaught(void (*fn)(void *), void *context) {
    sigjmp_buf here;
    sigjmp_buf *outer = Catcher;
    if (sigsetjmp(here, 0)) { // the handler leaves its signal unblocked (SA_NODEFER)
        Catcher = outer;
        return CaughtFault;
    }
    Catcher = &here;
    fn(context);
    Catcher = outer;
    return 0;
}

bool OS_InCatch(void) { return Catcher != NULL; }

bool OS_JumpCaught(int signal) {
    if (!Catcher)
        return false;
    CaughtFault = signal;
    siglongjmp(*Catcher, 1);
}

void OS_Refault(int32_t fault, const char *place) {
    FaultPlace = place;
    raise(fault);
}

const char *OS_FaultPlace(void) {
    const char *place = FaultPlace;
    FaultPlace = NULL;
    return place;
}

OS_Thread OS_StartThread(void (*fn)(void *), void *context) {
    // The thread takes no signal: the live host's guard timer and the requests to end are the
    // main thread's.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    OS_Thread thread = OS_Create(OS_Run, fn, context);
    pthread_sigmask(SIG_SETMASK, &before, NULL);
    return thread;
}

int32_t OS_Cores(void) {
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n < 1 ? 1 : n > 256 ? 256 : (int32_t)n;
}
