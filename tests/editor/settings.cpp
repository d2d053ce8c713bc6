// The editor draws with the kit, whose loaders read the effect's settings; the editor's program
// has its own (editor/main.cpp), its tests these.
#include "fxframe.h"

int32_t VIS_Width = 640;
int32_t VIS_Height = 480;
int32_t VIS_Depth = 32;
