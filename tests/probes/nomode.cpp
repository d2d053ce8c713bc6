// A native 16-bit effect for displays that grant no 16-bit mode: it is shown all the same,
// converted into the stand-in's depth. It draws white.
#include "fxframe.h"

#include <string.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 16;

int32_t VIS_Init(uint8_t *) { return 1; }

void VIS_Frame(uint8_t *buffer, float) { memset(buffer, 0xFF, (size_t)VIS_Width * VIS_Height * 2); }

void VIS_Shutdown(void) {}
