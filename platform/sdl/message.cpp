// SDL's events as the messages Windows would queue or send for them, and waiting for them.
#include "platform/sdl/sdl.h"

WPARAM SDLP_VirtualKey(SDL_Keycode key);

static LPARAM SDLP_PointParam(HWND__ *w, int x, int y) {
    POINT p = SDLP_ClientPoint(w, x, y);
    return (LPARAM)(((uint32_t)(uint16_t)p.y << 16) | (uint16_t)p.x);
}

static UINT SDLP_ButtonMessage(Uint8 button, bool down) {
    switch (button) {
    case SDL_BUTTON_LEFT: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case SDL_BUTTON_RIGHT: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case SDL_BUTTON_MIDDLE: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return 0;
    }
}

// Typed text comes as UTF-8; Windows gives one WM_CHAR a character.
static void SDLP_Typed(HWND__ *w, const char *text) {
    const unsigned char *at = (const unsigned char *)text;
    while (*at) {
        uint32_t c = *at++;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= more ? 0x3F >> more : 0x7F;
        for (; more && (*at & 0xC0) == 0x80; more--)
            c = c << 6 | (*at++ & 0x3F);
        if (!more)
            PROV_Post(w, WM_CHAR, c, 1);
    }
}

// Whether the pointer is over the window now. SDL reports a pointer that left the window as a
// last motion clamped to its edge, and under X11 does not always say that it left; it has
// taken the window's mouse focus away by then.
static bool SDLP_PointerInside(HWND__ *w) { return SDL_GetMouseFocus() == SDLP_Sdl(w); }

// The mouse's events, as the messages Windows queues for them.
static void SDLP_Mouse(const SDL_Event &e) {
    HWND__ *w = NULL;
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (!(w = SDLP_WindowOf(e.motion.windowID)))
            break;
        if (SDLP_PointerInside(w) || e.motion.state) // a held button keeps the pointer's moves
            PROV_Post(w, WM_MOUSEMOVE, 0, SDLP_PointParam(w, e.motion.x, e.motion.y));
        else
            PROV_Post(w, WM_MOUSELEAVE, 0, 0);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        UINT message = SDLP_ButtonMessage(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
        if ((w = SDLP_WindowOf(e.button.windowID)) && message)
            PROV_Post(w, message, 0, SDLP_PointParam(w, e.button.x, e.button.y));
        break;
    }
    case SDL_MOUSEWHEEL:
        if ((w = SDLP_WindowOf(e.wheel.windowID))) {
            int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            PROV_Post(w, WM_MOUSEWHEEL, (WPARAM)(uint16_t)(notches * WHEEL_DELTA) << 16, 0);
        }
        break;
    }
}

// Turns one SDL event into a queued or a sent message. Returns true for a sent one.
static bool SDLP_Translate(const SDL_Event &e) {
    HWND__ *w = NULL;
    switch (e.type) {
    case SDL_TEXTINPUT:
        if ((w = SDLP_WindowOf(e.text.windowID)))
            SDLP_Typed(w, e.text.text);
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: SDLP_Mouse(e); return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        w = SDLP_WindowOf(e.key.windowID);
        // With Alt held, Windows sends Enter as a system key, bit 29 saying Alt is down.
        if (w && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN &&
            (e.key.keysym.mod & KMOD_ALT)) {
            PROV_Post(w, WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
            return false;
        }
        if (w && SDLP_VirtualKey(e.key.keysym.sym))
            PROV_Post(w, e.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP,
                      SDLP_VirtualKey(e.key.keysym.sym), e.key.repeat ? 1 << 30 : 0);
        return false;
    case SDL_MOUSEMOTION:
        SDLP_Mouse(e);
        w = SDLP_WindowOf(e.motion.windowID);
        return w && (PROV_Send(w, WM_SETCURSOR, (WPARAM)w, 1), true);
    case SDL_WINDOWEVENT:
        w = SDLP_WindowOf(e.window.windowID);
        if (!w)
            return false;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return PROV_Send(w, WM_ACTIVATEAPP, 1, 0), true;
        case SDL_WINDOWEVENT_FOCUS_LOST: return PROV_Send(w, WM_ACTIVATEAPP, 0, 0), true;
        case SDL_WINDOWEVENT_ENTER: return PROV_Send(w, WM_SETCURSOR, (WPARAM)w, 1), true;
        case SDL_WINDOWEVENT_LEAVE: PROV_Post(w, WM_MOUSELEAVE, 0, 0); return false;
        case SDL_WINDOWEVENT_CLOSE: PROV_Post(w, WM_CLOSE, 0, 0); return false;
        case SDL_WINDOWEVENT_MINIMIZED: return PROV_Send(w, WM_SIZE, SIZE_MINIMIZED, 0), true;
        case SDL_WINDOWEVENT_RESTORED: return PROV_Send(w, WM_SIZE, 0, 0), true;
        }
        return false;
    case SDL_QUIT: SDLP_CloseAll(); return false;
    case SDL_SYSWMEVENT: SDLP_CloseGone(&e); return false;
    default: return false;
    }
}

volatile sig_atomic_t SDLP_HangUpSeen;

bool SDLP_Pump(void) {
    PROV_PumpWaves();
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    if (SDLP_DisplayGone()) { // nothing more will come from it
        SDLP_EndForLostDisplay();
        return false;
    }
    if (SDLP_HangUpSeen) {
        SDLP_HangUpSeen = 0;
        SDLP_CloseAll();
    }
    bool sent = false;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        sent |= SDLP_Translate(e);
    SDLP_CloseGone(NULL);
    return sent;
}

// Sleeps in SDL until an event arrives; it does not spin. While sound plays it wakes every few
// milliseconds too, to hand back the buffers played (SDL has no event for that). False where
// nothing can ever arrive.
bool SDLP_Wait(void) {
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    if (SDLP_DisplayGone())
        return true; // the next pump says so
    if (PROV_PumpWaves())
        SDL_WaitEventTimeout(NULL, 10);
    else
        SDL_WaitEvent(NULL);
    return true;
}
