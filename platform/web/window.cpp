// The provider's window in the page: one, the canvas, as large as the page; it is active while
// the page is visible.
#include "platform/web/web.h"

#include <emscripten.h>

bool WEBP_Open(HWND__ *window, const char *, int, int, int, int, bool) {
    static bool opened;
    if (opened)
        return false; // the page has one canvas
    opened = true;
    WEBP_Listen(window);
    return true;
}

// The page's size stands for the screen's.
bool WEBP_ScreenSize(int *width, int *height) {
    *width = EM_ASM_INT({ return window.innerWidth; });
    *height = EM_ASM_INT({ return window.innerHeight; });
    return true;
}
