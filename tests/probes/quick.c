/* A C effect for the live host's two stages: true colour from sines, so that the quick
   compiler's code and the optimising one's draw the same picture only where their floating
   point agrees. The test changes SPEED and saves. */
#include "fxframe.h"

#include <math.h>
#include <stddef.h>

#define SPEED 1.0f

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 32;

int32_t VIS_Init(uint8_t *buffer) {
    (void)buffer;
    return 1;
}

static uint8_t Level(float wave) { return (uint8_t)(127.5f + 127.5f * wave); }

/* Sines along each row and column and a ramp of colours, worked out afresh each frame; each
   pixel their sum turned into a place on the ramp: the plasma's work, in floating point. */
void VIS_Frame(uint8_t *buffer, float seconds) {
    static float across[4096], down[4096];
    static uint32_t ramp[256];
    float t = seconds * SPEED;
    for (int32_t x = 0; x < VIS_Width && x < 4096; x++)
        across[x] = sinf(x * 0.031f + t) + sinf(x * 0.017f - t * 0.4f);
    for (int32_t y = 0; y < VIS_Height && y < 4096; y++)
        down[y] = sinf(y * 0.047f - t * 0.7f);
    for (int32_t i = 0; i < 256; i++) {
        float a = i * (6.2831853f / 256);
        ramp[i] = (uint32_t)Level(sinf(a)) << 16 | (uint32_t)Level(cosf(a * 2 + t)) << 8 |
                  Level(sinf(a * 3 + 1.0f));
    }
    for (int32_t y = 0; y < VIS_Height && y < 4096; y++) {
        uint32_t *row = (uint32_t *)(buffer + (size_t)y * VIS_Width * 4);
        for (int32_t x = 0; x < VIS_Width && x < 4096; x++)
            row[x] = ramp[(int32_t)((across[x] + down[y]) * 42.5f + 512) & 255];
    }
}

void VIS_Shutdown(void) {}
