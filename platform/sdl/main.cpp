// The program's start on SDL platforms: hands over to WinMain, as Windows' start-up code does,
// and tears the provider down once it returns.
#include "platform/sdl/sdl.h"

#include <signal.h>

#include <string>

// A closed terminal ends the program as a termination request does: the window closes and the
// effect's shutdown hook runs. SDL itself turns SIGINT and SIGTERM into its quit event.
static void SDLP_HangUp(int) {
    SDLP_HangUpSeen = 1;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e); // wakes a wait; the flag covers a queue that is not up yet
}

int main(int argc, char **argv) {
    signal(SIGHUP, SDLP_HangUp);
    // Windows hands WinMain the command line after the program's name, as one string.
    std::string line;
    for (int i = 1; i < argc; i++)
        line += std::string(i > 1 ? " " : "") + argv[i];
    ExitProcess((UINT)WinMain(NULL, NULL, &line[0], SW_SHOWDEFAULT));
}
