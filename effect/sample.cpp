// The sample effect: a still diagonal line in palette index 255 from the top-left corner.
#include "fxframe.h"

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

int32_t VIS_Init(uint8_t *) { return 1; }

void VIS_Frame(uint8_t *buffer, float) {
    for (int32_t i = 0; i < VIS_Height; i++)
        buffer[i * VIS_Width + i] = 255;
}

void VIS_Shutdown(void) {}
