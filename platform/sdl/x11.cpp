// A window destroyed by someone else (a window manager's kill, `xdotool windowclose`) must end the
// program as its close button does. Xlib's own answer to the errors that follow is to exit at
// once. The program's only X windows are its own, so an error saying that a window or drawable
// does not exist means that one of them was destroyed under it: the provider takes such errors
// and turns them into close requests.
// The display itself going away (its server stopped, a remote desktop dropped) is the other half:
// Xlib's answer is to exit at once, or, where SDL is waiting in its loop, nothing ever ends it.
// The provider takes Xlib's fatal-error handlers too: every later request to that display is
// then dropped by Xlib, and the program ends as a failure through its own quit message.
#include "platform/sdl/sdl.h"

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <stdio.h>

#include <vector>

namespace {
struct Watched {
    HWND__ *window; // handles never dangle
    bool gone;
};
std::vector<Watched> watched;
int (*previousHandler)(Display *, XErrorEvent *);
bool someGone; // an error said so, not which
Display *display;
int (*xSync)(Display *, Bool);
volatile sig_atomic_t displayGone;
void *xlib; // the libX11 SDL loaded
} // namespace

// The X window behind an SDL window now: SDL makes a new one when a renderer needs another kind.
static unsigned long SDLP_XWindow(SDL_Window *window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

static Watched *SDLP_Watched(unsigned long xid) {
    for (auto &w : watched)
        if (!w.window->destroyed && SDLP_XWindow(SDLP_Sdl(w.window)) == xid)
            return &w;
    return NULL;
}

// Requests SDL had queued before it knew ask about the window (or about a child or a position
// within it), so the ids in the errors cannot be relied on.
static int SDLP_XError(Display *display, XErrorEvent *error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        someGone = true;
        return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}

// Xlib's fatal error on the connection: it may come in any call, SDL's own waiting loop among
// them, so the handlers only mark it and wake whoever waits; the next pump of messages acts.
static int SDLP_XIOError(Display *) {
    displayGone = 1;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
    return 0;
}

static void SDLP_XIOExit(Display *d, void *) { SDLP_XIOError(d); }

bool SDLP_DisplayGone(void) { return displayGone != 0; }

// The handlers for the connection's loss. Without XSetIOErrorExitHandler (libX11 before 1.7)
// Xlib exits once its handler returns, as it always has.
static void SDLP_WatchDisplay(Display *d) {
    using SetIO = int (*(*)(int (*)(Display *)))(Display *);
    using SetExit = void (*)(Display *, void (*)(Display *, void *), void *);
    auto setIO = (SetIO)dlsym(xlib, "XSetIOErrorHandler");
    auto setExit = (SetExit)dlsym(xlib, "XSetIOErrorExitHandler");
    if (!setIO || !setExit || !d)
        return;
    setIO(SDLP_XIOError);
    setExit(d, SDLP_XIOExit, NULL);
}

// SDL loads Xlib itself; the handler goes in through the library SDL loaded, so the program
// needs no link to it and runs where there is no X at all.
void SDLP_WatchWindow(HWND__ *window) {
    if (!SDLP_XWindow(SDLP_Sdl(window)))
        return;
    if (watched.empty()) {
        xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        auto set = xlib ? (decltype(&XSetErrorHandler))dlsym(xlib, "XSetErrorHandler") : NULL;
        if (!set)
            return;
        xSync = (decltype(xSync))dlsym(xlib, "XSync");
        previousHandler = set(SDLP_XError);
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); // to see the destruction while waiting
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(SDLP_Sdl(window), &info);
    if (display != info.info.x11.display)
        SDLP_WatchDisplay(info.info.x11.display);
    display = info.info.x11.display;
    watched.push_back({window, false});
}

// Close requests for windows that someone else destroyed: seen in X's notice, or, where only an
// error has said it yet, for every window.
void SDLP_CloseGone(const SDL_Event *e) {
    if (e && e->type == SDL_SYSWMEVENT && e->syswm.msg->subsystem == SDL_SYSWM_X11) {
        const XEvent &x = e->syswm.msg->msg.x11.event;
        if (x.type == DestroyNotify)
            if (Watched *w = SDLP_Watched(x.xdestroywindow.window))
                w->gone = true;
    }
    for (auto &w : watched)
        if ((w.gone || someGone) && !w.window->destroyed) {
            PostMessageA(w.window, WM_CLOSE, 0, 0);
            w.gone = false; // once: the close destroys it
        }
    someGone = false;
}

// Takes the errors about windows destroyed last while the handler is still ours: SDL puts Xlib's
// own back when it shuts down, and that one would exit on them.
void SDLP_SettleX11(void) {
    if (display && xSync && !displayGone)
        xSync(display, False);
}

void SDLP_EndForLostDisplay(void) {
    static bool told;
    if (told)
        return;
    told = true;
    const char *name = SDL_getenv("DISPLAY");
    fprintf(stderr, "The display went away: the X server%s%s%s closed the connection.\n",
            name ? " at \"" : "", name ? name : "", name ? "\"" : "");
    PostQuitMessage(1);
}
