// Fire: the classic cellular automaton. Every step a row of random embers is laid below the
// frame and each pixel becomes the cooled average of those beneath it; a colour ramp from black
// through red and yellow to white is set once, entry by entry.
#include "fxframe.h"

#include <stdlib.h>
#include <string.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

static uint8_t *Heat;    // the frame and two rows of embers beneath it
static int64_t HeatStep; // steps taken since the start; -1 before the first

int32_t VIS_Init(uint8_t *buffer) {
    (void)buffer; // drawn into by VIS_Frame alone
    for (int32_t i = 0; i < 256; i++) {
        int32_t r = i * 3, g = (i - 85) * 3, b = (i - 170) * 3; // clamped by the palette
        PAL_SetColor(i, r, g, b);
    }
    Heat = (uint8_t *)calloc((size_t)VIS_Width * (VIS_Height + 2), 1);
    HeatStep = -1;
    return Heat != NULL;
}

// A random number that depends on the step and the place alone, so that a given time always
// gives the same flames.
static uint32_t Ember(int64_t step, int32_t x) {
    uint32_t h = (uint32_t)step * 0x9E3779B1u ^ (uint32_t)x * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

static void FireStep(int64_t step) {
    int32_t w = VIS_Width, h = VIS_Height;
    for (int32_t row = h; row < h + 2; row++)
        for (int32_t x = 0; x < w; x++)
            Heat[row * w + x] = Ember(step * 2 + row - h, x) % 3 ? 255 : 40;
    for (int32_t y = 0; y < h; y++) {
        const uint8_t *below = Heat + (y + 1) * w;
        for (int32_t x = 0; x < w; x++) {
            int32_t left = x > 0 ? x - 1 : x, right = x < w - 1 ? x + 1 : x;
            int32_t sum = below[left] + below[x] + below[right] + below[w + x];
            int32_t heat = sum / 4 - 1; // cools as it rises
            Heat[y * w + x] = (uint8_t)(heat > 0 ? heat : 0);
        }
    }
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    int64_t target = (int64_t)(seconds * 60.0f); // sixty steps a second, however fast we draw
    if (target < HeatStep) {
        memset(Heat, 0, (size_t)VIS_Width * (VIS_Height + 2));
        HeatStep = -1;
    }
    while (HeatStep < target)
        FireStep(++HeatStep);
    memcpy(buffer, Heat, (size_t)VIS_Width * VIS_Height);
}

void VIS_Shutdown(void) {
    free(Heat);
    Heat = NULL;
}
