// What the providers on a POSIX system share (SDL's, the headless one): the millisecond clocks,
// a monotonic clock read as 32 bits that wraps as Windows' clocks do, and boxes said on
// standard error.
#include "platform/common/provider.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

static DWORD PROV_Milliseconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t ms = (uint64_t)now.tv_sec * 1000u + (uint64_t)now.tv_nsec / 1000000u;
    return (DWORD)ms;
}

DWORD WINAPI GetTickCount(void) { return PROV_Milliseconds(); }

DWORD WINAPI timeGetTime(void) { return PROV_Milliseconds(); }

void WINAPI Sleep(DWORD milliseconds) {
    struct timespec wait = {(time_t)(milliseconds / 1000), (long)(milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0) {
    }
}

void PROV_SayBox(const char **caption, const char **text) {
    *text = *text ? *text : "";
    *caption = *caption ? *caption : "Error";
    size_t length = strlen(*text); // a text may end in a line feed of its own; one is enough
    bool newline = length > 0 && (*text)[length - 1] == '\n';
    fprintf(stderr, "%s: %s%s", *caption, *text, newline ? "" : "\n");
}
