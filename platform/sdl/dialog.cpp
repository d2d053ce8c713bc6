// Message boxes: SDL's own, or standard error where no display can show one.
#include "platform/sdl/sdl.h"

#include <stdio.h>

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    text = text ? text : "";
    caption = caption ? caption : "Error";
    Uint32 flags = (type & MB_ICONEXCLAMATION) ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_ERROR;
    HWND__ *w = SDLP_Window(owner);
    if (SDL_ShowSimpleMessageBox(flags, caption, text, w ? w->sdl : NULL) == 0)
        return 1; // IDOK
    // Texts may end in a line feed of their own; one is enough.
    size_t length = strlen(text);
    bool newline = length > 0 && text[length - 1] == '\n';
    fprintf(stderr, "%s: %s%s", caption, text, newline ? "" : "\n");
    return 1;
}
