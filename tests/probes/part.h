// A part for the demo tests: a picture made of x, y and the time alone, so that a part draws the
// same frame inside a demo as alone, at the size and depth its source sets (PART_WIDTH,
// PART_HEIGHT, PART_DEPTH, PART_NAME; PART_PALETTE for a palette of its own). FX_PART_FAIL=NAME makes that part refuse to start, and
// FX_SLOW_PART=NAME makes it take 3 seconds to, as a part with a long precalculation, and
// FX_PART_THROW=NAME makes it throw instead. It says
// on standard output when it starts and ends; PART_SHIFT moves its colours.
#include "fxframe.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#ifndef PART_SHIFT
#define PART_SHIFT 0
#endif
#ifndef PART_PALETTE // where its palette's blue starts: two 8-bit parts, two palettes
#define PART_PALETTE 0
#endif

int32_t VIS_Width = PART_WIDTH;
int32_t VIS_Height = PART_HEIGHT;
int32_t VIS_Depth = PART_DEPTH;

static bool Asked(const char *variable) {
    const char *name = getenv(variable);
    return name && !strcmp(name, PART_NAME);
}

int32_t VIS_Init(uint8_t *) {
    printf("init %s\n", PART_NAME);
    fflush(stdout);
    if (Asked("FX_PART_FAIL")) {
        FAIL_Say("asked to fail");
        return 0;
    }
    if (Asked("FX_PART_THROW"))
        throw std::runtime_error("asked to throw");
    if (Asked("FX_SLOW_PART"))
        std::this_thread::sleep_for(std::chrono::seconds(3));
    for (int32_t i = 0; i < 256; i++) // a palette of its own, kept apart from the others'
        PAL_SetColor(i, i, 255 - i, (i * 7 + PART_PALETTE) & 255);
    SND_Play("no such music"); // left to the demo, which says so
    return 1;
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    int32_t t = (int32_t)(seconds * 10);
    for (int32_t y = 0; y < VIS_Height; y++)
        for (int32_t x = 0; x < VIS_Width; x++) {
            uint32_t v = (uint32_t)(x * 3 + y * 5 + t * 7 + PART_SHIFT) & 255;
            size_t i = (size_t)y * VIS_Width + x;
            if (VIS_Depth == 8)
                buffer[i] = (uint8_t)v;
            else if (VIS_Depth == 16) {
                uint16_t p = (uint16_t)((v >> 3) << 11 | ((255 - v) >> 2) << 5 | (x & 31));
                memcpy(buffer + i * 2, &p, 2);
            } else {
                uint32_t p = 0xFF000000u | v << 16 | (uint32_t)(y & 255) << 8 | (255 - v);
                memcpy(buffer + i * 4, &p, 4);
            }
        }
}

void VIS_Shutdown(void) {
    printf("shutdown %s\n", PART_NAME);
    fflush(stdout);
}
