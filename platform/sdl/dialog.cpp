// Message boxes: SDL's own where a display can show one, and always the same words on standard
// error, where a user who started the program from a terminal looks first.
#include "platform/sdl/sdl.h"

#include <stdio.h>

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    text = text ? text : "";
    caption = caption ? caption : "Error";
    // Texts may end in a line feed of their own; one is enough.
    size_t length = strlen(text);
    bool newline = length > 0 && text[length - 1] == '\n';
    fprintf(stderr, "%s: %s%s", caption, text, newline ? "" : "\n");
    Uint32 flags = (type & MB_ICONEXCLAMATION) ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_ERROR;
    HWND__ *w = SDLP_Window(owner);
    SDL_ShowSimpleMessageBox(flags, caption, text, w ? w->sdl : NULL);
    return 1; // IDOK
}
