// What the demo does to whole pictures: the crossfade between two parts, the fades to black and
// to white, and the loading bar.
#include "demo/demo.h"

#include "fxframe.h"

#include <math.h>

// A weight of 0..256 for a fraction, clamped.
static uint32_t DEMO_Weight(float x) {
    if (!(x > 0))
        return 0; // NaN too
    return x >= 1 ? 256u : (uint32_t)lrintf(x * 256);
}

// Two components at a time: red and blue in one word, green (and alpha) in the other.
static inline uint32_t DEMO_Mix(uint32_t a, uint32_t b, uint32_t w) {
    uint32_t rbA = a & 0xFF00FFu, gA = (a >> 8) & 0xFF00FFu;
    uint32_t rbB = b & 0xFF00FFu, gB = (b >> 8) & 0xFF00FFu;
    uint32_t rb = ((rbA * (256 - w) + rbB * w) >> 8) & 0xFF00FFu;
    uint32_t g = ((gA * (256 - w) + gB * w) >> 8) & 0xFF00FFu;
    return rb | g << 8;
}

void DEMO_Crossfade(uint32_t *dst, const uint32_t *a, const uint32_t *b, int32_t count,
                    float mix) {
    uint32_t w = DEMO_Weight(mix);
    for (int32_t i = 0; i < count; i++)
        dst[i] = DEMO_Mix(a[i], b[i], w);
}

void DEMO_Fade(uint32_t *pixels, int32_t count, float fade, float flash) {
    uint32_t dark = DEMO_Weight(fade), light = DEMO_Weight(flash);
    if (!dark && !light)
        return;
    for (int32_t i = 0; i < count; i++) {
        uint32_t c = DEMO_Mix(pixels[i], 0xFF000000u, dark);
        pixels[i] = DEMO_Mix(c, 0xFFFFFFFFu, light);
    }
}

// A framed bar across the middle of the screen, filled for the parts started so far.
void DEMO_DrawLoading(uint32_t *screen, int32_t done, int32_t count) {
    int32_t w = VIS_Width, h = VIS_Height;
    int32_t barW = w * 3 / 5, barH = h / 24 > 4 ? h / 24 : 4;
    int32_t left = (w - barW) / 2, top = (h - barH) / 2;
    int32_t filled = count > 0 ? (int32_t)((int64_t)(barW - 4) * done / count) : barW - 4;
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            int32_t inX = x - left, inY = y - top;
            uint32_t c = 0xFF000000u;
            bool inside = inX >= 0 && inX < barW && inY >= 0 && inY < barH;
            bool edge = inside && (inX == 0 || inY == 0 || inX == barW - 1 || inY == barH - 1);
            if (edge)
                c = 0xFFC0C0C0u;
            else if (inside && inX >= 2 && inY >= 2 && inX < barW - 2 && inY < barH - 2 &&
                     inX - 2 < filled)
                c = 0xFFFFFFFFu;
            screen[(size_t)y * w + x] = c;
        }
}
