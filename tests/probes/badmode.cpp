// An effect whose settings (FX_MODE: width, height, depth) start-up must refuse with a box.
#include "fxframe.h"

static const int32_t kMode[3] = {FX_MODE};
int32_t VIS_Width = kMode[0];
int32_t VIS_Height = kMode[1];
int32_t VIS_Depth = kMode[2];

int32_t VIS_Init(uint8_t *) { return 1; }

void VIS_Frame(uint8_t *, float) {}

void VIS_Shutdown(void) {}
