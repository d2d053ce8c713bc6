// A probe effect for the core's tests: records its hooks and answers as scripted.
#include "fxframe.h"
#include "tests/fake/internal.h"

#include <algorithm>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

int32_t VIS_Init(uint8_t *buffer) {
    fake::Record("VIS_Init", {fake::H(buffer)});
    size_t size = (size_t)(VIS_Width * VIS_Height);
    // The zero check runs only at depth 8, one byte a pixel, over width times height bytes. At any
    // other depth the flag is false.
    fake::initBufferZero =
        VIS_Depth == 8 && std::all_of(buffer, buffer + size, [](uint8_t b) { return b == 0; });
    if (fake::script.onInit)
        fake::script.onInit();
    // onInit runs before the scripted result is returned, so it can still change script.visInit.
    return fake::script.visInit;
}

void VIS_Frame(uint8_t *buffer, float seconds) {
    fake::Record("VIS_Frame", {fake::H(buffer)});
    fake::frameSeconds.push_back(seconds);
    if (fake::script.onFrame)
        fake::script.onFrame(buffer, seconds);
}

void VIS_Shutdown(void) {
    fake::Record("VIS_Shutdown");
    if (fake::script.onShutdown)
        fake::script.onShutdown();
}
