// Copper bars: shaded horizontal bars swinging over a sky gradient, drawn straight in the
// display's 16-bit pixels (RGB565: five bits red, six green, five blue).
#include "fxframe.h"

#include <string.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 16;

int32_t VIS_Init(uint8_t *) { return 1; }

static uint16_t Rgb565(int32_t r, int32_t g, int32_t b) {
    return (uint16_t)((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

// A wave between 0 and span and back, one unit a tick.
static int32_t Bounce(int32_t tick, int32_t span) {
    int32_t t = tick % (2 * span);
    return t < span ? t : 2 * span - t;
}

// The colour of one row: the bar covering it, else the sky.
static uint16_t RowColor(int32_t y, int32_t tick) {
    static const int32_t tint[4][3] = {
        {255, 60, 40}, {60, 255, 80}, {80, 120, 255}, {255, 220, 60}};
    const int32_t half = 12;
    for (int32_t bar = 0; bar < 4; bar++) {
        int32_t centre = half + Bounce(tick * (bar + 2) / 2 + bar * 50, VIS_Height - 2 * half);
        int32_t off = y > centre ? y - centre : centre - y;
        if (off < half) {
            int32_t light = 255 - off * 255 / half; // brightest at the bar's middle
            return Rgb565(tint[bar][0] * light / 255, tint[bar][1] * light / 255,
                          tint[bar][2] * light / 255);
        }
    }
    return Rgb565(0, y / 4, 40 + y / 2);
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    int32_t tick = (int32_t)(seconds * 60.0f);
    for (int32_t y = 0; y < VIS_Height; y++) {
        uint16_t color = RowColor(y, tick);
        uint8_t *row = buffer + (size_t)y * VIS_Width * 2;
        for (int32_t x = 0; x < VIS_Width; x++)
            memcpy(row + x * 2, &color, 2);
    }
}

void VIS_Shutdown(void) {}
