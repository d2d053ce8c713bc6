// Threads, a lock and a count to wait on: what the live host's watcher and the kit's row bands
// ask of the system (os/posix/threads.cpp, os/win32/threads.cpp; in the browser's
// single thread, os/web/threads.cpp starts none).
#pragma once

#include <stdint.h>

typedef intptr_t OS_Thread;

// A thread that runs fn(context), taking no signals; 0 when it cannot start (always in the
// browser).
OS_Thread OS_StartThread(void (*fn)(void *), void *context);
void OS_JoinThread(OS_Thread thread);

// Runs fn(context) on this thread. Where the process catches faults (the live host does), a
// fault in fn (a bad pointer, a division by zero, an overflowed stack) ends the call rather than
// the process, and its signal's number is returned; else 0. Elsewhere fn simply runs (on Windows
// and in the browser always).
int32_t OS_RunCaught(void (*fn)(void *), void *context);

// A fault that another thread's OS_RunCaught caught, raised again on this thread as if it had
// happened here, in the place named (what OS_FaultPlace then says). Where nothing catches it, it
// ends the process as the fault would have.
void OS_Refault(int32_t fault, const char *place);

// Where the last fault raised again by OS_Refault happened, taken (null after); null for a fault
// of the thread's own.
const char *OS_FaultPlace(void);

// The processors the system offers this program, at least 1.
int32_t OS_Cores(void);

struct OS_Lock; // a mutual exclusion
OS_Lock *OS_NewLock(void);
void OS_Take(OS_Lock *lock);
void OS_Give(OS_Lock *lock);

// A count that threads wait on: each OS_Raise lets one OS_Await through, whether it came
// before or after the wait.
struct OS_Signal;
OS_Signal *OS_NewSignal(void);
void OS_Raise(OS_Signal *signal);
void OS_Await(OS_Signal *signal);
void OS_FreeSignal(OS_Signal *signal);

// Tells the processor that this thread is spinning on a value another thread will change.
void OS_Spin(void);
// Lets another thread have this one's processor.
void OS_Yield(void);
// Sleeps for about that many milliseconds (in the browser, not at all).
void OS_Nap(int32_t milliseconds);
