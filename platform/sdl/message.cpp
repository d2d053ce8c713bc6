// The thread's message queue, filled from SDL's events, and the calls that read and post to it.
#include "platform/sdl/sdl.h"

#include "platform/common/queue.h"

WPARAM SDLP_VirtualKey(SDL_Keycode key);

std::deque<MSG> &SDLP_Queue(void) { return QUEUE_Messages(); }

static void SDLP_Enqueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    QUEUE_Post(hwnd, message, wParam, lParam, SDL_GetTicks());
}

// Turns one SDL event into a queued or a sent message. Returns true for a sent one.
static bool SDLP_Translate(const SDL_Event &e) {
    HWND__ *w = NULL;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        w = SDLP_WindowOf(e.key.windowID);
        // With Alt held, Windows sends Enter as a system key, bit 29 saying Alt is down.
        if (w && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN &&
            (e.key.keysym.mod & KMOD_ALT)) {
            SDLP_Enqueue(w, WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
            return false;
        }
        if (w && SDLP_VirtualKey(e.key.keysym.sym))
            SDLP_Enqueue(w, e.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP,
                         SDLP_VirtualKey(e.key.keysym.sym), e.key.repeat ? 1 << 30 : 0);
        return false;
    case SDL_MOUSEMOTION:
        w = SDLP_WindowOf(e.motion.windowID);
        return w && (SDLP_Send(w, WM_SETCURSOR, (WPARAM)w, 1), true);
    case SDL_WINDOWEVENT:
        w = SDLP_WindowOf(e.window.windowID);
        if (!w)
            return false;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return SDLP_Send(w, WM_ACTIVATEAPP, 1, 0), true;
        case SDL_WINDOWEVENT_FOCUS_LOST: return SDLP_Send(w, WM_ACTIVATEAPP, 0, 0), true;
        case SDL_WINDOWEVENT_ENTER: return SDLP_Send(w, WM_SETCURSOR, (WPARAM)w, 1), true;
        case SDL_WINDOWEVENT_CLOSE: SDLP_Enqueue(w, WM_CLOSE, 0, 0); return false;
        case SDL_WINDOWEVENT_MINIMIZED: return SDLP_Send(w, WM_SIZE, SIZE_MINIMIZED, 0), true;
        case SDL_WINDOWEVENT_RESTORED: return SDLP_Send(w, WM_SIZE, 0, 0), true;
        }
        return false;
    case SDL_QUIT: SDLP_CloseAll(); return false;
    default: return false;
    }
}

volatile sig_atomic_t SDLP_HangUpSeen;

bool SDLP_Pump(void) {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    if (SDLP_HangUpSeen) {
        SDLP_HangUpSeen = 0;
        SDLP_CloseAll();
    }
    bool sent = false;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        sent |= SDLP_Translate(e);
    return sent;
}

// Sleeps in SDL until an event arrives; it does not spin.
static void SDLP_Block(void) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_WaitEvent(NULL);
}

BOOL WINAPI PeekMessageA(MSG *msg, HWND, UINT, UINT, UINT remove) {
    SDLP_Pump();
    return QUEUE_Peek(msg, remove);
}

BOOL WINAPI GetMessageA(MSG *msg, HWND, UINT, UINT) {
    SDLP_Pump();
    while (SDLP_Queue().empty()) {
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            return -1; // nothing could ever arrive
        SDLP_Block();
        SDLP_Pump();
    }
    return QUEUE_Take(msg);
}

BOOL WINAPI TranslateMessage(const MSG *) { return 0; }

LRESULT WINAPI DispatchMessageA(const MSG *msg) {
    return msg->hwnd ? SDLP_Send(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

// Returns once a message is queued, or once one was sent to a procedure while waiting, so that
// the caller looks at its state again.
BOOL WINAPI WaitMessage(void) {
    while (!SDLP_Pump() && SDLP_Queue().empty()) {
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            return 0;
        SDLP_Block();
    }
    return 1;
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!SDLP_Window(hwnd))
        return 0;
    SDLP_Enqueue(hwnd, message, wParam, lParam);
    return 1;
}

void WINAPI PostQuitMessage(int exitCode) { SDLP_Enqueue(NULL, WM_QUIT, (WPARAM)exitCode, 0); }
