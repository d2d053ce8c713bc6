// A probe for the tests: the whole frame is the grey of sync track "level" (0..255), its top row
// white; the track file comes from tests/sync, or live from a sync editor. Each new grey is told
// on standard output with the wall clock's milliseconds, when the frame is drawn.
#include "fxframe.h"
#include "sync/sync.h"

#include <stdio.h>
#include <string.h>

#include <chrono>

int32_t VIS_Width = 320;
int32_t VIS_Height = 240;
int32_t VIS_Depth = 8;

static int32_t Level;

int32_t VIS_Init(uint8_t *) {
    SYNC_SetTempo(120, 8); // 16 rows a second
    SYNC_SetBase("sync/sync");
    Level = SYNC_Track("level");
    return 1;
}

void VIS_Frame(uint8_t *buffer, float) {
    float level = SYNC_Get(Level);
    int32_t grey = level < 0 ? 0 : level > 255 ? 255 : (int32_t)(level + 0.5f);
    static int32_t told = -1;
    if (grey != told) {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        printf("grey %ld at %lld\n", (long)grey,
               (long long)std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        fflush(stdout);
        told = grey;
    }
    memset(buffer, grey, (size_t)VIS_Width * VIS_Height);
    memset(buffer, 255, (size_t)VIS_Width);
}

void VIS_Shutdown(void) {}
