// Threads on Windows: CreateThread, critical sections and semaphores.
#include "os/threads.h"

#include <windows.h>

struct OS_ThreadStart {
    void (*fn)(void *);
    void *context;
};

// The start is copied and freed before fn runs, so it is freed even if fn never returns.
static DWORD WINAPI OS_Run(void *start) {
    OS_ThreadStart s = *(OS_ThreadStart *)start;
    delete (OS_ThreadStart *)start;
    s.fn(s.context);
    return 0;
}

// When CreateThread fails, OS_Run never runs, so the start is freed here and 0 is returned.
OS_Thread OS_StartThread(void (*fn)(void *), void *context) {
    OS_ThreadStart *start = new OS_ThreadStart{fn, context};
    HANDLE thread = CreateThread(NULL, 0, OS_Run, start, 0, NULL);
    if (!thread)
        delete start;
    return (OS_Thread)thread;
}

// The handle is closed after the wait, so each thread can be joined once only. A 0 thread is
// ignored.
void OS_JoinThread(OS_Thread thread) {
    if (!thread)
        return;
    WaitForSingleObject((HANDLE)thread, INFINITE);
    CloseHandle((HANDLE)thread);
}

int32_t OS_Cores(void) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    DWORD n = info.dwNumberOfProcessors;
    return n < 1 ? 1 : n > 256 ? 256 : (int32_t)n;
}

// A critical section can be taken again by the thread that holds it, provided each OS_Take has its
// own OS_Give.
struct OS_Lock {
    CRITICAL_SECTION section;
};

OS_Lock *OS_NewLock(void) {
    OS_Lock *lock = new OS_Lock;
    InitializeCriticalSection(&lock->section);
    return lock;
}
void OS_Take(OS_Lock *lock) { EnterCriticalSection(&lock->section); }
void OS_Give(OS_Lock *lock) { LeaveCriticalSection(&lock->section); }

struct OS_Signal {
    HANDLE semaphore;
};

// The count starts at 0, so raises made before any await are kept, up to 0x7fffffff. Beyond that,
// ReleaseSemaphore fails and the raise is lost.
OS_Signal *OS_NewSignal(void) {
    return new OS_Signal{CreateSemaphoreA(NULL, 0, 0x7fffffff, NULL)};
}

void OS_Raise(OS_Signal *signal) { ReleaseSemaphore(signal->semaphore, 1, NULL); }
void OS_Await(OS_Signal *signal) { WaitForSingleObject(signal->semaphore, INFINITE); }

void OS_FreeSignal(OS_Signal *signal) {
    CloseHandle(signal->semaphore);
    delete signal;
}

void OS_Spin(void) { YieldProcessor(); }
void OS_Yield(void) { SwitchToThread(); }
void OS_Nap(int32_t milliseconds) { Sleep((DWORD)milliseconds); }
