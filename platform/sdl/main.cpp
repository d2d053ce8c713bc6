// The program's start on SDL platforms: hands over to WinMain, as Windows' start-up code does.
#include "platform/sdl/sdl.h"

int main(int, char **) {
    static char noCommandLine[] = "";
    int code = WinMain(NULL, NULL, noCommandLine, SW_SHOWDEFAULT);
    SDL_Quit();
    return code;
}
