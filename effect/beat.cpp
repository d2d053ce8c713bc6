// Beat: a tune of our own (a tracker module built into the program) and pictures that follow its
// rows: a column a row, lit as the player reaches it, the bass's rows tall, a colour an order.
#include "fxframe.h"

#include <math.h>
#include <string.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

static const uint32_t OrderColour[4] = {0xFF3060, 0x30A0FF, 0xFFC040, 0x9050FF};

int32_t VIS_Init(uint8_t *) {
    return SND_Play("effect/beat/tune.mod"); // 0: the box says why
}

// Palette: 0 black, 1..63 the order's colour from dark to full.
static void VIS_Colours(int32_t order) {
    uint32_t c = OrderColour[order & 3], table[256];
    for (int32_t i = 0; i < 256; i++) {
        int32_t level = i < 64 ? i : 63;
        table[i] = 0xFF000000u | ((c >> 16 & 255) * level / 63) << 16 |
                   ((c >> 8 & 255) * level / 63) << 8 | (c & 255) * level / 63;
    }
    PAL_SetPalette(table);
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    int32_t order = 0, row = 0;
    SND_Position(&order, &row);
    VIS_Colours(order);
    memset(buffer, 0, (size_t)VIS_Width * VIS_Height);
    float beat = seconds / 0.12f - floorf(seconds / 0.12f); // within the row: 0 to 1
    for (int32_t r = 0; r < 64; r++) {
        int32_t age = (row - r + 64) % 64; // rows since the player passed this one
        int32_t level = age == 0 ? 63 - (int32_t)(beat * 20) : age < 24 ? 44 - age * 3 / 2 : 6;
        int32_t height = r % 4 == 0 ? 200 : 110 + 20 * (r % 2);
        for (int32_t y = 220 - height; y < 220; y++)
            memset(buffer + y * VIS_Width + 20 + r * 4 + r / 16 * 8, level, 3);
    }
}

void VIS_Shutdown(void) { SND_Stop(); }
