// The toolset the host builds effects with, set once at its start.
#include "live/tools.h"

static LIV_Toolset Tools;

const LIV_Toolset &LIV_Tools(void) { return Tools; }
void LIV_SetTools(const LIV_Toolset &tools) { Tools = tools; }
