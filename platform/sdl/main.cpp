// The program's start on SDL platforms: hands over to WinMain, as Windows' start-up code does,
// and tears the provider down once it returns.
#include "platform/sdl/sdl.h"

#include <signal.h>

// A closed terminal ends the program as a termination request does: the window closes and the
// effect's shutdown hook runs. SDL itself turns SIGINT and SIGTERM into its quit event.
static void SDLP_HangUp(int) {
    SDLP_HangUpSeen = 1;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e); // wakes a wait; the flag covers a queue that is not up yet
}

int main(int, char **) {
    signal(SIGHUP, SDLP_HangUp);
    static char noCommandLine[] = "";
    int code = WinMain(NULL, NULL, noCommandLine, SW_SHOWDEFAULT);
    SDLP_Teardown();
    return code;
}
