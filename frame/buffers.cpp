// The frame's memory: what the effect draws into and, in 8-bit mode, what the palette turns it
// into. Made here alone, at start-up and again at each change of mode.
#include "fail/fail.h"
#include "frame/frame.h"
#include "fxframe.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

uint8_t *FrameBuffer;
uint32_t *ConvertBuffer;

// Sizes come in 64 bits, from settings already checked, so nothing wraps even in a 32-bit build.
static void *FB_Alloc(int64_t bytes, const char *what) {
    void *memory = malloc((size_t)bytes);
    if (!memory) {
        char text[128];
        snprintf(text, sizeof text, "Could not allocate %lld bytes for the %s", (long long)bytes,
                 what);
        FAIL_Say(text);
    }
    return memory;
}

// 8-bit mode: palette indices are drawn, converted, and shown on a 32-bit display.
static int32_t FB_AllocPaletted(void) {
    PAL_SetPalette(NULL);
    int64_t pixels = (int64_t)VIS_Width * VIS_Height;
    ConvertBuffer = (uint32_t *)FB_Alloc(pixels * 4, "conversion buffer");
    if (!ConvertBuffer)
        return 0;
    FrameBuffer = (uint8_t *)FB_Alloc(pixels, "frame buffer");
    if (!FrameBuffer)
        return 0;
    memset(FrameBuffer, 0, (size_t)pixels);
    return 1;
}

// Native mode: the effect draws the display's own pixels, so only the frame buffer exists.
static int32_t FB_AllocNative(void) {
    FrameBuffer =
        (uint8_t *)FB_Alloc((int64_t)VIS_Width * VIS_Height * (VIS_Depth / 8), "frame buffer");
    return FrameBuffer != NULL;
}

int32_t FB_MakeBuffers(void) {
    free(FrameBuffer);
    free(ConvertBuffer);
    FrameBuffer = NULL;
    ConvertBuffer = NULL;
    return VIS_Depth == 8 ? FB_AllocPaletted() : FB_AllocNative();
}

int32_t FB_ModeShown(int32_t width, int32_t height, int32_t depth) {
    return width >= 1 && width <= VIS_MAX_SIDE && height >= 1 && height <= VIS_MAX_SIDE &&
           (depth == 8 || depth == 16 || depth == 24 || depth == 32);
}
