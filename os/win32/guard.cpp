// Libraries and guarded calls on Windows. A fault in a hook (an access violation, a division by
// zero, a stack overflow) is met by a vectored handler before anything else, which resumes the
// guard where it saved its registers; a hook that does not come back in time is sent there by a
// watchdog thread that sets the main thread's registers the same way.
#include "os/os.h"

#include <stdlib.h>
#include <windows.h>

void *OS_LoadLibrary(const std::string &path, std::string *why) {
    // No box of the system's for a missing DLL: the reason comes back to the caller.
    UINT before = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE library = LoadLibraryExA(path.c_str(), NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    SetErrorMode(before);
    if (!library) {
        char text[512] = "";
        DWORD code = GetLastError();
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, code, 0,
                       text, sizeof text, NULL);
        *why = path + ": cannot be loaded (error " + std::to_string(code) + ") " + text;
    }
    return (void *)library;
}

void *OS_Symbol(void *library, const char *name) {
    return (void *)GetProcAddress((HMODULE)library, name);
}

void OS_FreeLibrary(void *library) {
    if (library)
        FreeLibrary((HMODULE)library);
}

// TinyCC is a program of its own here, never a part of ours: no compiler in memory.
bool OS_HasMemoryCompiler(void) { return false; }

void *OS_CompileInMemory(const std::vector<std::string> &, const std::vector<std::string> &,
                         std::string *why) {
    *why = "no compiler in memory on Windows";
    return NULL;
}

void *OS_LoadCompiled(void *compiled) { return compiled; }

#define OS_STUCK 0xE0571C4BUL // our own code for a hook out of time

alignas(16) static CONTEXT Resume; // the guard's registers, to resume at
static volatile LONG Inside;
static volatile DWORD Caught;
static HANDLE Main, Tick;   // the main thread; set when a watched call starts
static volatile DWORD Due;  // GetTickCount() by which it must come back

static const char *OS_FaultName(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return "access violation";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "division by zero";
    case EXCEPTION_STACK_OVERFLOW: return "stack overflow";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "illegal instruction";
    case EXCEPTION_PRIV_INSTRUCTION: return "privileged instruction";
    case EXCEPTION_IN_PAGE_ERROR: return "page error";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return "bounds exceeded";
    case EXCEPTION_DATATYPE_MISALIGNMENT: return "misalignment";
    case EXCEPTION_INT_OVERFLOW: return "integer overflow";
    case OS_STUCK: return "stuck";
    default: return NULL; // not a fault: a C++ exception, a debugger's word
    }
}

static LONG CALLBACK OS_OnFault(EXCEPTION_POINTERS *e) {
    DWORD code = e->ExceptionRecord->ExceptionCode;
    if (!Inside || !OS_FaultName(code) || GetCurrentThreadId() != GetThreadId(Main))
        return EXCEPTION_CONTINUE_SEARCH;
    Caught = code;
    Inside = 0;
    *e->ContextRecord = Resume;
    return EXCEPTION_CONTINUE_EXECUTION;
}

// The watchdog: wakes when a call starts, sleeps until it is due, and sends a call still inside
// then back to the guard.
static DWORD WINAPI OS_Watchdog(void *) {
    for (;;) {
        DWORD wait = INFINITE, now = GetTickCount();
        if (Inside && Due)
            wait = (LONG)(Due - now) > 0 ? Due - now : 0;
        if (WaitForSingleObject(Tick, wait) == WAIT_OBJECT_0 || !Inside || !Due ||
            (LONG)(Due - GetTickCount()) > 0)
            continue;
        SuspendThread(Main);
        if (Inside) {
            Caught = OS_STUCK;
            Inside = 0;
            CONTEXT again = Resume;
            again.ContextFlags = CONTEXT_FULL;
            SetThreadContext(Main, &again);
        }
        ResumeThread(Main);
    }
}

static void OS_Arm(void) {
    if (Main)
        return;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &Main, 0,
                    FALSE, DUPLICATE_SAME_ACCESS);
    Tick = CreateEventA(NULL, FALSE, FALSE, NULL);
    AddVectoredExceptionHandler(1, OS_OnFault);
    HANDLE dog = CreateThread(NULL, 64 * 1024, OS_Watchdog, NULL, 0, NULL);
    if (dog)
        CloseHandle(dog);
}

const char *OS_Guarded(void (*call)(void *), void *context, int seconds) {
    OS_Arm();
    Caught = 0;
    RtlCaptureContext(&Resume); // comes back here a second time after a fault, with Caught set
    if (Caught) {
        Due = 0;
        if (Caught == EXCEPTION_STACK_OVERFLOW)
            _resetstkoflw(); // the guard page again, for the next overflow
        return OS_FaultName(Caught);
    }
    Due = GetTickCount() + (DWORD)seconds * 1000;
    Inside = 1;
    SetEvent(Tick);
    call(context);
    Inside = 0;
    Due = 0;
    return NULL;
}

static void (*AtExit)(int);
// An exit() from inside a guarded call: the call is over, not to be jumped back into.
static void OS_OnExit(void) {
    Inside = 0;
    Due = 0;
    AtExit(-1);
}

// The C runtime does not tell the code to its handlers.
void OS_AtExit(void (*call)(int code)) {
    AtExit = call;
    atexit(OS_OnExit);
}
