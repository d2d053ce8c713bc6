// Tunnel: every pixel looks up, in tables made once, its angle around the centre and its depth;
// the two index a texture that scrolls inward and turns with time.
#include "fxframe.h"

#include <math.h>
#include <stdlib.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

static uint8_t *Angle; // 0..255 around the centre
static uint8_t *Depth; // grows towards the centre; wraps
static uint8_t *Shade; // darker in the distance
static uint8_t Texture[256][256];

int32_t VIS_Init(uint8_t *) {
    size_t pixels = (size_t)VIS_Width * VIS_Height;
    Angle = (uint8_t *)malloc(pixels);
    Depth = (uint8_t *)malloc(pixels);
    Shade = (uint8_t *)malloc(pixels);
    if (!Angle || !Depth || !Shade)
        return 0;
    for (int32_t y = 0; y < VIS_Height; y++) {
        for (int32_t x = 0; x < VIS_Width; x++) {
            double dx = x - VIS_Width / 2 + 0.5, dy = y - VIS_Height / 2 + 0.5;
            double distance = sqrt(dx * dx + dy * dy);
            size_t i = (size_t)y * VIS_Width + x;
            Angle[i] = (uint8_t)(int)(128.0 + 128.0 * atan2(dy, dx) / 3.141592653589793);
            Depth[i] = (uint8_t)(int)(4096.0 / (distance + 1.0));
            Shade[i] = (uint8_t)(distance > 160 ? 63 : distance * 63 / 160);
        }
    }
    for (int v = 0; v < 256; v++)
        for (int u = 0; u < 256; u++)
            Texture[v][u] = (uint8_t)(((u ^ v) & 63) * 3 / 4); // checks of 0..47 a shade
    // 64 brightness levels of a steel blue, four times over for the shades.
    for (int32_t i = 0; i < 256; i++) {
        int32_t level = (i & 63) * (4 - i / 64) / 4;
        PAL_SetColor(i, level * 2, level * 3, level * 4);
    }
    return 1;
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    int32_t forward = (int32_t)(seconds * 96.0f), turn = (int32_t)(seconds * 24.0f);
    size_t pixels = (size_t)VIS_Width * VIS_Height;
    for (size_t i = 0; i < pixels; i++) {
        uint8_t texel = Texture[(Depth[i] + forward) & 255][(Angle[i] + turn) & 255];
        buffer[i] = (uint8_t)(texel + (Shade[i] / 16) * 64); // the shade picks a quarter
    }
}

void VIS_Shutdown(void) {
    free(Angle);
    free(Depth);
    free(Shade);
}
