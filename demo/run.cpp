// The demo's run: its parts started behind a loading bar, drawn, blended and faded each frame on
// its tracks, and ended.
#include "demo/demo.h"

#include "app/host.h"
#include "fxframe.h"
#include "fail/fail.h"
#include "sound/sound.h"
#include "sync/sync.h"

#include <math.h>
#include <stdlib.h>

#include <exception>
#include <vector>

const DemoPart *DemoParts;
int32_t DemoPartCount;
DemoSettings DemoOwn;

static std::vector<uint32_t> Second; // the part faded into, while a crossfade runs

void DEMO_Set(const DemoPart *parts, int32_t count, const DemoSettings *settings) {
    DemoParts = parts;
    DemoPartCount = count;
    DemoOwn = *settings;
    int32_t w = settings->width, h = settings->height;
    // A part whose size cannot be shown is left out here: its own start refuses it, named.
    for (int32_t i = 0; i < count && (!settings->width || !settings->height); i++) {
        int32_t pw = *parts[i].hooks->width, ph = *parts[i].hooks->height;
        if (pw < 1 || pw > VIS_MAX_SIDE || ph < 1 || ph > VIS_MAX_SIDE)
            continue;
        w = pw > w ? pw : w;
        h = ph > h ? ph : h;
    }
    VIS_Width = w ? w : 320;
    VIS_Height = h ? h : 240;
}

// Parts started so far end in the reverse order; the first exception is passed on once all
// have ended.
static void DEMO_EndParts(int32_t count) {
    std::exception_ptr first;
    for (int32_t i = count - 1; i >= 0; i--) {
        try {
            DEMO_EndPart(i);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

// A bar while each part's VIS_Init runs, then the music from its start.
int32_t DEMO_Init(uint8_t *buffer) {
    uint32_t *screen = (uint32_t *)buffer;
    SYNC_SetTempo(DemoOwn.beatsPerMinute, DemoOwn.rowsPerBeat);
    if (DemoOwn.base)
        SYNC_SetBase(DemoOwn.base);
    for (int32_t i = 0; i < DemoPartCount; i++) {
        DEMO_DrawLoading(screen, i, DemoPartCount);
        HOST_ShowNow();
        int32_t started = 0;
        try {
            started = DEMO_StartPart(i);
        } catch (...) { // the parts before it end first; the exception names the part
            DEMO_EndParts(i + 1);
            throw;
        }
        if (!started) {
            DEMO_EndParts(i + 1);
            return 0;
        }
    }
    DEMO_DrawLoading(screen, DemoPartCount, DemoPartCount);
    HOST_ShowNow();
    if (DemoOwn.music && !SND_Play(DemoOwn.music)) {
        DEMO_EndParts(DemoPartCount);
        return 0;
    }
    DEMO_StartOrder(DemoOwn.music ? SND_Length() : 0);
    HOST_SetLength(DemoOwn.music ? SND_Length() : 0);
    return 1;
}

void DEMO_Frame(uint8_t *buffer, float seconds) {
    uint32_t *screen = (uint32_t *)buffer;
    int32_t pixels = VIS_Width * VIS_Height;
    double at = DEMO_PartAt(seconds);
    int32_t part = (int32_t)floor(at);
    double mix = at - part;
    DEMO_DrawPart(part, seconds, screen);
    if (mix > 0 && part + 1 < DemoPartCount) {
        Second.resize((size_t)pixels);
        DEMO_DrawPart(part + 1, seconds, Second.data());
        DEMO_Crossfade(screen, screen, Second.data(), pixels, (float)mix);
    }
    DEMO_Fade(screen, pixels, DEMO_FadeNow(), DEMO_FlashNow());
    if (DEMO_Over(seconds))
        HOST_End();
}

void DEMO_Shutdown(void) {
    if (DemoOwn.music)
        SND_Stop();
    DEMO_EndParts(DemoPartCount);
}
