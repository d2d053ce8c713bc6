// The 256-entry palette.
#include "frame/frame.h"

#include <string.h>

uint32_t Palette[256];

void PAL_SetPalette(const uint32_t *table) {
    if (table) {
        memcpy(Palette, table, sizeof Palette);
        return;
    }
    for (uint32_t i = 0; i < 256; i++)
        Palette[i] = 0xFF000000u | i << 16 | i << 8 | i;
}

// Keeps a stray component from spilling into its neighbours or the alpha byte.
static uint32_t PAL_Clamp(int32_t c) { return c < 0 ? 0u : c > 255 ? 255u : (uint32_t)c; }

void PAL_SetColor(int32_t index, int32_t r, int32_t g, int32_t b) {
    if (index < 0 || index > 255)
        return;
    Palette[index] = 0xFF000000u | PAL_Clamp(r) << 16 | PAL_Clamp(g) << 8 | PAL_Clamp(b);
}
