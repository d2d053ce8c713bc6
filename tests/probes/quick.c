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

void VIS_Frame(uint8_t *buffer, float seconds) {
    float t = seconds * SPEED;
    for (int32_t y = 0; y < VIS_Height; y++) {
        uint32_t *row = (uint32_t *)(buffer + (size_t)y * VIS_Width * 4);
        for (int32_t x = 0; x < VIS_Width; x++) {
            float v = sinf(x * 0.031f + t) + sinf(y * 0.047f - t * 0.7f) +
                      sinf((x + y) * 0.023f + t * 1.3f);
            row[x] = (uint32_t)Level(sinf(v)) << 16 | (uint32_t)Level(cosf(v * 1.7f)) << 8 |
                     Level(sinf(v * 2.3f + 1.0f));
        }
    }
}

void VIS_Shutdown(void) {}
