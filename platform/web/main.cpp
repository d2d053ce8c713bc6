// The program's start in the page: start-up once, then at each of the browser's animation frames
// passes of the frame loop until a frame has been drawn; nothing blocks the page.
#include "platform/common/queue.h"
#include "platform/web/web.h"

#include "app/host.h"

#include <emscripten.h>

static void WEBP_Frame(void) {
    for (int pass = 0; pass < 256; pass++) { // the queue holds a page's worth of events at most
        int32_t did = HOST_Pass();
        if (did == HOST_QUIT) {
            emscripten_cancel_main_loop();
            HOST_Finish(); // the page has no exit code to give it to
            return;
        }
        if (did == HOST_FRAME)
            return; // one frame an animation frame
        if (QUEUE_Messages().empty() && !HOST_Drawing())
            return; // hidden: nothing to do until something happens
    }
}

int main(void) {
    int held = WEBP_FixedTime();
    if (held >= 0)
        HOST_HoldTime(held / 1000.0);
    if (!HOST_StartUp(NULL))
        return 1;
    emscripten_set_main_loop(WEBP_Frame, 0, 0);
    return 0;
}
