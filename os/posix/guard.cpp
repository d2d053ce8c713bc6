// Libraries and guarded calls on Linux: a hook that crashes (a bad pointer, a division by zero,
// an abort, a stack overflow) or that does not come back within its time is left by a jump out
// of the signal's handler, and the caller goes on.
#include "os/os.h"
#include "os/posix/caught.h"
#include "os/posix/memory.h"

#include <dlfcn.h>
#include <setjmp.h>
#include <stdlib.h>
#include <signal.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

void *OS_LoadLibrary(const std::string &path, std::string *why) {
    void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        *why = dlerror();
    return library;
}

void *OS_Symbol(void *library, const char *name) {
    return OS_IsCompiled(library) ? OS_CompiledSymbol(library, name) : dlsym(library, name);
}

void OS_FreeLibrary(void *library) {
    if (library && OS_IsCompiled(library))
        OS_FreeCompiled(library);
    else if (library)
        dlclose(library);
}

static sigjmp_buf Escape;
static volatile sig_atomic_t Inside, Caught;

// The watch on a hook's time: a timer of our own, aimed at the thread that runs the hook, on a
// signal of our own. An effect's alarm() or setitimer() (or its own SIGALRM) cannot touch it.
#define OS_STUCK (SIGRTMIN + 4)
static timer_t Watch;
static bool Watching;

static const char *OS_SignalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return signal == OS_STUCK ? "stuck" : "a signal";
    }
}

// The host's own crash, named on the terminal before it ends the process as it would have
// without us. Only write(), which a handler may call.
static void OS_SayCrash(int signal) {
    static const char head[] = "live: the host itself crashed (";
    static const char tail[] = "), outside the effect's hooks\n";
    const char *name = OS_SignalName(signal);
    ssize_t ignored = write(2, head, sizeof head - 1);
    ignored = write(2, name, strlen(name));
    ignored = write(2, tail, sizeof tail - 1);
    (void)ignored;
}

// An abort comes from the C library (a double free, a corrupted heap, a failed assertion), which
// may hold its own locks: nothing after it is safe, not even the host's next allocation. Said,
// and the host ends at once rather than freeze.
static void OS_SayAbort(void) {
    static const char text[] =
        "live: the effect aborted (SIGABRT: a double free, a corrupted heap or a failed "
        "assertion in the C library); the host cannot go on safely after that and ends (exit "
        "3): fix the effect and start the host again\n";
    ssize_t ignored = write(2, text, sizeof text - 1);
    (void)ignored;
    _exit(3);
}

static void OS_OnFault(int signal) {
    if (signal == SIGABRT && (Inside || OS_InCatch()))
        OS_SayAbort();
    if (signal != OS_STUCK)
        OS_JumpCaught(signal); // a worker's band, caught on its own thread
    if (signal == OS_STUCK && !Inside)
        return; // came as the hook came back
    if (!Inside) {
        OS_SayCrash(signal);
        ::signal(signal, SIG_DFL);
        raise(signal);
        return;
    }
    Caught = signal;
    Inside = 0;
    siglongjmp(Escape, 1);
}

static void OS_Alarm(int seconds) {
    itimerspec due = {};
    due.it_value.tv_sec = seconds;
    if (Watching)
        timer_settime(Watch, 0, &due, NULL);
}

static void OS_StartWatch(void) {
    sigevent event = {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = OS_STUCK;
    event._sigev_un._tid = gettid(); // sigev_notify_thread_id, which glibc 2.36 does not name
    Watching = timer_create(CLOCK_MONOTONIC, &event, &Watch) == 0;
}

// Once: the handlers, on a stack of their own so that an overflowed stack is caught too.
static void OS_Arm(void) {
    static bool armed;
    if (armed)
        return;
    armed = true;
    static char stack[64 * 1024];
    stack_t alternate = {};
    alternate.ss_sp = stack;
    alternate.ss_size = sizeof stack;
    sigaltstack(&alternate, NULL);
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = OS_OnFault;
    action.sa_flags = SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, (int)OS_STUCK})
        sigaction(signal, &action, NULL);
    OS_StartWatch();
}

const char *OS_Guarded(void (*call)(void *), void *context, int seconds) {
    OS_Arm();
    if (sigsetjmp(Escape, 1)) {
        OS_Alarm(0);
        return OS_SignalName(Caught);
    }
    Inside = 1;
    OS_Alarm(seconds);
    call(context);
    OS_Alarm(0);
    Inside = 0;
    return NULL;
}

// An exit() from inside a guarded call: the call is over, not to be jumped back into.
static void OS_OnExit(int code, void *call) {
    OS_Alarm(0);
    Inside = 0;
    ((void (*)(int))call)(code);
}

void OS_AtExit(void (*call)(int code)) { on_exit(OS_OnExit, (void *)call); }
