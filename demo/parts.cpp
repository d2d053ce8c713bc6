// The parts' own frames: each made at the part's size and depth, drawn with the part's palette
// and shape in place, turned into 32-bit pixels and fitted to the demo's screen.
#include "demo/demo.h"

#include "fail/fail.h"
#include "frame/convert.h"
#include "frame/frame.h"
#include "platform/fit.h"
#include "sound/sound.h"
#include "sync/sync.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

// What a part has of the framework's settings while its hooks run: exchanged with them as one on
// entering and again on leaving, so that a setting added here is never left half swapped.
struct DemoView {
    int32_t width, height, depth; // the mode settings: the part's own
    uint32_t palette[256];
    int32_t aspectW, aspectH; // the shape it asked for
};

// One part's state between its hooks.
struct DemoFrame {
    uint8_t *pixels;        // what the part draws into, its own size and depth
    uint32_t *shown;        // the same as 32-bit pixels
    DemoView view;          // its settings between its hooks; the demo's while they run
    int32_t started;        // its VIS_Init returned 1: its VIS_Shutdown runs at the end
    RECT at;                // where it lies on the screen for the shape it asked last
    std::vector<int32_t> columns; // the part's column under each screen column of at
};

// Never destroyed: a program may end without the parts' shutdown (the renderer), and their
// frames stay reachable, not lost, to the leak checker.
static std::vector<DemoFrame> &Frames = *new std::vector<DemoFrame>;
static int32_t Inside = -1; // the part whose hook runs now

static int32_t W(int32_t i) { return *DemoParts[i].hooks->width; }
static int32_t H(int32_t i) { return *DemoParts[i].hooks->height; }
static int32_t D(int32_t i) { return *DemoParts[i].hooks->depth; }

static void DEMO_Exchange(DemoView *v) {
    std::swap(v->width, VIS_Width);
    std::swap(v->height, VIS_Height);
    std::swap(v->depth, VIS_Depth);
    std::swap_ranges(v->palette, v->palette + 256, Palette);
    std::swap(v->aspectW, FIT_AspectW);
    std::swap(v->aspectH, FIT_AspectH);
}

// While a part's hook runs, the mode settings, the palette, the shape and the guest are the
// part's: the services it calls (a picture loaded at its depth, the mouse over its frame) read
// them.
static void DEMO_Enter(int32_t i) {
    DemoView &v = Frames[i].view;
    v.width = W(i), v.height = H(i), v.depth = D(i);
    DEMO_Exchange(&v);
    Inside = i;
    SND_SetGuest(DemoParts[i].name);
    SYNC_SetGuest(DemoParts[i].name);
}

static void DEMO_Leave(int32_t i) {
    DEMO_Exchange(&Frames[i].view);
    SND_SetGuest(NULL);
    SYNC_SetGuest(NULL);
    Inside = -1;
}

void DEMO_Abandon(void) {
    if (Inside >= 0)
        DEMO_Leave(Inside);
}

// Runs call for part i with its state in place; an exception is passed on with the part named.
template <typename Call> static void DEMO_InPart(int32_t i, Call call) {
    DEMO_Enter(i);
    try {
        call();
    } catch (const std::exception &e) {
        DEMO_Leave(i);
        throw std::runtime_error(std::string("the part ") + DemoParts[i].name + ": " + e.what());
    } catch (...) {
        DEMO_Leave(i);
        throw std::runtime_error(std::string("the part ") + DemoParts[i].name +
                                 ": an exception of an unknown type");
    }
    DEMO_Leave(i);
}

static int32_t DEMO_Refuse(int32_t i, const char *why) {
    char text[256];
    snprintf(text, sizeof text, "the part %s: %s", DemoParts[i].name, why);
    FAIL_Say(text);
    return 0;
}

static int32_t DEMO_CheckMode(int32_t i) {
    int32_t w = W(i), h = H(i), d = D(i);
    if (FB_ModeShown(w, h, d))
        return 1;
    char text[160];
    snprintf(text, sizeof text,
             "its mode cannot be shown (VIS_Width %ld, VIS_Height %ld, VIS_Depth %ld)", (long)w,
             (long)h, (long)d);
    return DEMO_Refuse(i, text);
}

int32_t DEMO_StartPart(int32_t i) {
    if ((int32_t)Frames.size() < DemoPartCount)
        Frames.resize((size_t)DemoPartCount);
    if (!DEMO_CheckMode(i))
        return 0;
    DemoFrame &f = Frames[i];
    size_t pixels = (size_t)W(i) * (size_t)H(i);
    f.pixels = (uint8_t *)calloc(pixels, (size_t)D(i) / 8);
    f.shown = (uint32_t *)calloc(pixels, 4);
    if (!f.pixels || !f.shown)
        return DEMO_Refuse(i, "not enough memory for its frame");
    DEMO_Enter(i);
    PAL_SetPalette(NULL); // each part starts on the greyscale ramp, as an effect alone does
    FIT_AspectW = FIT_AspectH = 0;
    DEMO_Leave(i);
    FAIL_Say(NULL);
    int32_t ready = 0;
    DEMO_InPart(i, [&] { ready = DemoParts[i].hooks->init(f.pixels); });
    f.started = ready;
    if (!ready)
        return DEMO_Refuse(i, FAIL_Reason()[0] ? FAIL_Reason() : "its VIS_Init returned 0");
    FAIL_Say(NULL);
    return 1;
}

// The part's pixels as 32-bit ones into to: through its palette, or from its own depth.
static void DEMO_ToScreenFormat(int32_t i, uint32_t *to) {
    DemoFrame &f = Frames[i];
    int32_t w = W(i), h = H(i), d = D(i);
    if (d == 8) {
        static const FB_Kernel kernel = FB_ChosenKernel();
        kernel(to, f.pixels, (size_t)w * h, f.view.palette);
    } else if (d == 32)
        memcpy(to, f.pixels, (size_t)w * h * 4);
    else
        for (int32_t y = 0; y < h; y++)
            FB_ConvertRow((uint8_t *)(to + (size_t)y * w), 32, f.pixels + (size_t)y * w * (d / 8),
                          d, w);
}

// Where the part lies on the screen, for the shape it asks now: the one fit rule.
static void DEMO_Place(int32_t i) {
    DemoFrame &f = Frames[i];
    int32_t keepW = FIT_AspectW, keepH = FIT_AspectH;
    FIT_AspectW = f.view.aspectW, FIT_AspectH = f.view.aspectH;
    RECT at = FIT_Frame(VIS_Width, VIS_Height, W(i), H(i));
    FIT_AspectW = keepW, FIT_AspectH = keepH;
    int32_t width = at.right - at.left;
    if (!f.columns.empty() && !memcmp(&at, &f.at, sizeof at))
        return;
    f.at = at;
    f.columns.resize((size_t)width);
    for (int32_t x = 0; x < width; x++)
        f.columns[x] = (int32_t)((int64_t)x * W(i) / width);
}

// Whether the part fills the screen at its own size: then its pixels are the screen's.
static bool DEMO_Whole(int32_t i) {
    const RECT &at = Frames[i].at;
    return W(i) == VIS_Width && H(i) == VIS_Height && at.left == 0 && at.top == 0 &&
           at.right == VIS_Width && at.bottom == VIS_Height;
}

// Nearest-neighbour, as the display scales: each screen pixel takes the part's pixel under it.
static void DEMO_Fit(int32_t i, uint32_t *screen) {
    DemoFrame &f = Frames[i];
    int32_t w = W(i), h = H(i), sw = VIS_Width, sh = VIS_Height;
    int32_t left = f.at.left, top = f.at.top, width = f.at.right - f.at.left,
            height = f.at.bottom - f.at.top;
    for (int32_t y = 0; y < sh; y++) {
        uint32_t *row = screen + (size_t)y * sw;
        if (y < top || y >= top + height) {
            memset(row, 0, (size_t)sw * 4);
            continue;
        }
        const uint32_t *from = f.shown + (size_t)((int64_t)(y - top) * h / height) * w;
        memset(row, 0, (size_t)left * 4);
        for (int32_t x = 0; x < width; x++)
            row[left + x] = from[f.columns[x]];
        memset(row + left + width, 0, (size_t)(sw - left - width) * 4);
    }
}

void DEMO_DrawPart(int32_t i, float seconds, uint32_t *screen) {
    DemoFrame &f = Frames[i];
    DEMO_InPart(i, [&] { DemoParts[i].hooks->frame(f.pixels, seconds); });
    DEMO_Place(i);
    if (DEMO_Whole(i)) {
        DEMO_ToScreenFormat(i, screen);
        return;
    }
    DEMO_ToScreenFormat(i, f.shown);
    DEMO_Fit(i, screen);
}

void DEMO_EndPart(int32_t i) {
    if (i >= (int32_t)Frames.size())
        return;
    DemoFrame &f = Frames[i];
    if (f.started) {
        f.started = 0;
        DEMO_InPart(i, [&] { DemoParts[i].hooks->shutdown(); });
    }
    free(f.pixels);
    free(f.shown);
    f.pixels = NULL;
    f.shown = NULL;
    f.columns.clear();
}
