// Message boxes: SDL's own where a display can show one, and always the same words on standard
// error, where a user who started the program from a terminal looks first.
#include "platform/sdl/sdl.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

// SDL shows a box through a helper process (zenity) and waits for it. A request to end the
// program while a box is up closes that helper, so the box never outlives the program, and the
// request then goes where it would have gone without a box.
static const int BoxSignals[] = {SIGINT, SIGTERM, SIGHUP};
static struct sigaction BoxSaved[3];
static volatile sig_atomic_t BoxSignal;
static char BoxChildren[64]; // the showing thread's children, as the kernel lists them

// Async-signal-safe throughout: open, read, kill and _exit only.
static void SDLP_CloseBox(int sig) {
    BoxSignal = sig;
    int fd = open(BoxChildren, O_RDONLY);
    char text[256];
    ssize_t n = fd >= 0 ? read(fd, text, sizeof text) : -1;
    if (fd >= 0)
        close(fd);
    int closed = 0;
    pid_t pid = 0;
    for (ssize_t i = 0; i <= n; i++) {
        if (i < n && text[i] >= '0' && text[i] <= '9') {
            pid = pid * 10 + (text[i] - '0');
            continue;
        }
        if (pid > 0)
            closed += kill(pid, SIGTERM) == 0;
        pid = 0;
    }
    if (!closed) // a box drawn in this process: nothing else would end it
        _exit(128 + sig);
}

static void SDLP_GuardBox(void) {
    snprintf(BoxChildren, sizeof BoxChildren, "/proc/self/task/%ld/children",
             (long)syscall(SYS_gettid));
    BoxSignal = 0;
    struct sigaction close;
    memset(&close, 0, sizeof close);
    close.sa_handler = SDLP_CloseBox; // no restart: the wait for the helper returns
    sigemptyset(&close.sa_mask);
    for (int i = 0; i < 3; i++)
        sigaction(BoxSignals[i], &close, &BoxSaved[i]);
}

static void SDLP_UnguardBox(void) {
    for (int i = 0; i < 3; i++)
        sigaction(BoxSignals[i], &BoxSaved[i], NULL);
    if (BoxSignal)
        raise(BoxSignal);
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    PROV_SayBox(&caption, &text);
    Uint32 flags = (type & MB_ICONEXCLAMATION) ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_ERROR;
    HWND__ *w = PROV_Window(owner);
    SDLP_GuardBox();
    SDL_ShowSimpleMessageBox(flags, caption, text, w ? SDLP_Sdl(w) : NULL);
    SDLP_UnguardBox();
    return 1; // IDOK
}
