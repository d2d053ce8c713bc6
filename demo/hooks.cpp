// The demo as the shell sees it: one 32-bit effect whose hooks start, draw and end its parts.
#include "demo/demo.h"

#include "fxframe.h"

int32_t VIS_Width = 320; // until DEMO_Set: the largest part's, or the demo's SIZE
int32_t VIS_Height = 240;
int32_t VIS_Depth = 32;

int32_t VIS_Init(uint8_t *buffer) { return DEMO_Init(buffer); }
void VIS_Frame(uint8_t *buffer, float seconds) { DEMO_Frame(buffer, seconds); }
void VIS_Shutdown(void) { DEMO_Shutdown(); }
