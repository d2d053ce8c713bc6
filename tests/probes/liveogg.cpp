// A probe for the live host: plays a 40-second Ogg Vorbis tune from VIS_Init and shows its clock
// as a grey level, so that a test can save it again and again while the tune plays on.
#include "fxframe.h"
#include "sound/sound.h"

#include <string.h>

int32_t VIS_Width = 64;
int32_t VIS_Height = 48;
int32_t VIS_Depth = 8;

int32_t VIS_Init(uint8_t *) { return SND_Play("sound/long.ogg"); }

void VIS_Frame(uint8_t *buffer, float seconds) {
    memset(buffer, 64 + (int32_t)(seconds * 4) % 192, (size_t)VIS_Width * VIS_Height);
}

void VIS_Shutdown(void) { SND_Stop(); }
