// A native 16-bit effect where no 16-bit mode can be had: start-up must fail visibly.
#include "effect/vis.h"

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 16;

int32_t VIS_Init(uint8_t *) { return 1; }

void VIS_Frame(uint8_t *, float) {}

void VIS_Shutdown(void) {}
