// An effect for the end-to-end tests of its hooks: it draws the sample's diagonal, says on
// standard output when its shutdown hook runs and after how many frames, throws from the hook
// FX_THROW names, and takes FX_SLOW_INIT milliseconds to start where that is set.
#include "fxframe.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <stdexcept>
#include <thread>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

static void ThrowIfAsked(const char *hook) {
    const char *which = getenv("FX_THROW");
    if (which && !strcmp(which, hook))
        throw std::runtime_error(std::string("asked to throw from ") + hook);
}

int32_t VIS_Init(uint8_t *) {
    ThrowIfAsked("init");
    if (const char *slow = getenv("FX_SLOW_INIT")) // a start-up as long as a large effect's
        std::this_thread::sleep_for(std::chrono::milliseconds(atoi(slow)));
    return 1;
}

static long frames;
static int lastSecond;

// Each whole second of its clock, says how many frames were drawn so far (for measurements).
void VIS_Frame(uint8_t *buffer, float seconds) {
    frames++;
    if ((int)seconds > lastSecond) {
        lastSecond = (int)seconds;
        printf("second %d: %ld frames\n", lastSecond, frames);
        fflush(stdout);
    }
    for (int32_t i = 0; i < VIS_Height; i++)
        buffer[i * VIS_Width + i] = 255;
    if (seconds > 0.5f)
        ThrowIfAsked("frame");
}

void VIS_Shutdown(void) {
    printf("VIS_Shutdown ran after %ld frames\n", frames);
    fflush(stdout);
    ThrowIfAsked("shutdown");
}
