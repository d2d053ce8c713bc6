// A probe for the tests: white from row 4096 of the tracks on (125 beats a minute, 8 rows a beat:
// 245.76 s), black before it; the time as the sync clock takes it.
#include "fxframe.h"
#include "sync/sync.h"

#include <string.h>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

int32_t VIS_Init(uint8_t *) {
    SYNC_SetTempo(125, 8);
    return 1;
}

void VIS_Frame(uint8_t *buffer, float) {
    memset(buffer, SYNC_Row() >= 4096 ? 255 : 0, (size_t)VIS_Width * VIS_Height);
}

void VIS_Shutdown(void) {}
