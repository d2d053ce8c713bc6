// The program's start in the page: start-up once, then at each of the browser's animation frames
// passes of the frame loop until a frame has been drawn; nothing blocks the page.
#include "platform/web/web.h"

#include "app/app.h"
#include "display/ddraw.h"

#include <emscripten.h>

static void WEBP_Frame(void) {
    static MSG msg;
    for (int pass = 0; pass < 256; pass++) { // the queue holds a page's worth of events at most
        int64_t drawn = FpsFrames;
        if (!WIN_Pass(&msg)) {
            emscripten_cancel_main_loop();
            WIN_Finish(&msg); // the page has no exit code to give it to
            return;
        }
        if (FpsFrames != drawn)
            return; // one frame an animation frame
        if (WEBP_Queue().empty() && !WIN_Drawing())
            return; // hidden: nothing to do until something happens
    }
}

int main(void) {
    if (!WIN_StartUp(NULL, SW_SHOWDEFAULT))
        return 1;
    emscripten_set_main_loop(WEBP_Frame, 0, 0);
    return 0;
}
