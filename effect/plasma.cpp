// Plasma: a still field of palette indices made from sums of sine waves, brought to life by
// replacing the whole palette every frame.
#include "fxframe.h"

#include <math.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

static uint8_t Wave[256]; // one period of a sine, 0..255

int32_t VIS_Init(uint8_t *) {
    for (int i = 0; i < 256; i++)
        Wave[i] = (uint8_t)(127.5 + 127.5 * sin(i * 6.283185307179586 / 256.0));
    return 1;
}

// Three waves running through the palette at their own speeds: red, green and blue.
static void PlasmaPalette(int32_t tick) {
    uint32_t table[256];
    for (int i = 0; i < 256; i++) {
        uint32_t r = Wave[(i + tick) & 255];
        uint32_t g = Wave[(i * 2 + tick * 3 / 2 + 64) & 255];
        uint32_t b = Wave[(i + 128 - tick / 2) & 255];
        table[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
    PAL_SetPalette(table);
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    int32_t tick = (int32_t)(seconds * 60.0f); // the palette moves one step a sixtieth
    for (int32_t y = 0; y < VIS_Height; y++) {
        for (int32_t x = 0; x < VIS_Width; x++) {
            int sum = Wave[(x * 2) & 255] + Wave[(y * 3) & 255] + Wave[(x + y) & 255] +
                      Wave[(Wave[(x / 2) & 255] + y) & 255];
            buffer[y * VIS_Width + x] = (uint8_t)(sum / 4);
        }
    }
    PlasmaPalette(tick);
}

void VIS_Shutdown(void) {}
