// Rings: two sets of circles drifting across each other, drawn straight in the display's 32-bit
// pixels (0x00RRGGBB), with no palette. It starts with the frame-rate readout on.
#include "fxframe.h"

#include <math.h>
#include <string.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 32;

int32_t VIS_Init(uint8_t *) {
    DDRAW_SetFpsVisible(1);
    return 1;
}

// A wave between 0 and span and back, one unit a tick.
static int32_t Bounce(int32_t tick, int32_t span) {
    int32_t t = tick % (2 * span);
    return t < span ? t : 2 * span - t;
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    int32_t tick = (int32_t)(seconds * 60.0f);
    int32_t ax = Bounce(tick, VIS_Width), ay = Bounce(tick * 2 / 3, VIS_Height);
    int32_t bx = VIS_Width - Bounce(tick * 3 / 4, VIS_Width),
            by = Bounce(tick / 2 + 90, VIS_Height);
    for (int32_t y = 0; y < VIS_Height; y++) {
        for (int32_t x = 0; x < VIS_Width; x++) {
            // Square roots are exact in IEEE arithmetic: the same picture on every machine.
            int32_t a = (int32_t)sqrtf((float)((x - ax) * (x - ax) + (y - ay) * (y - ay)));
            int32_t b = (int32_t)sqrtf((float)((x - bx) * (x - bx) + (y - by) * (y - by)));
            uint32_t r = (a / 12) & 1 ? 255 : 40, g = (b / 12) & 1 ? 200 : 30;
            uint32_t blue = (uint32_t)(a + b) & 255;
            uint32_t pixel = r << 16 | g << 8 | blue;
            memcpy(buffer + ((size_t)y * VIS_Width + x) * 4, &pixel, 4);
        }
    }
}

void VIS_Shutdown(void) {}
