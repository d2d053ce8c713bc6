// The millisecond clocks: a monotonic clock read as 32 bits, wrapping as Windows' clocks do.
#include "platform/sdl/sdl.h"

#include <time.h>

static DWORD SDLP_Milliseconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t ms = (uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u;
    return (DWORD)ms;
}

DWORD WINAPI GetTickCount(void) { return SDLP_Milliseconds(); }

void WINAPI Sleep(DWORD milliseconds) { SDL_Delay(milliseconds); }

DWORD WINAPI timeGetTime(void) { return SDLP_Milliseconds(); }
