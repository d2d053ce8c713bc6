// A probe for the recorder's tests: plays a tone that starts at exactly 2 s (FX_MUSIC) and shows
// a white frame from 2 s on, black before: the two must meet in the recording.
#include "fxframe.h"
#include "sound/sound.h"

#include <string.h>

int32_t VIS_Width = 64;
int32_t VIS_Height = 48;
int32_t VIS_Depth = 8;

int32_t VIS_Init(uint8_t *) { return SND_Play(FX_MUSIC); }

void VIS_Frame(uint8_t *buffer, float seconds) {
    memset(buffer, seconds >= 2.0f ? 255 : 0, (size_t)VIS_Width * VIS_Height);
}

void VIS_Shutdown(void) {}
