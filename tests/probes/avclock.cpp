// A probe for measuring the clock against what is heard: plays a click track (tests/sound/
// clicks.ogg: a 20 ms burst of 1 kHz every quarter second from 1 s to 19.25 s) and paints the
// whole frame in a colour that is the frame's time in tenths of a millisecond, so that a capture
// of the screen and the sound on one clock can tell, for each frame shown, the time the effect
// was given for it, and for each click, when it was heard.
#include "fxframe.h"

#include <stdint.h>

int32_t VIS_Width = 64;
int32_t VIS_Height = 48;
int32_t VIS_Depth = 32;

int32_t VIS_Init(uint8_t *) { return SND_Play("sound/clicks.ogg"); }

void VIS_Frame(uint8_t *buffer, float seconds) {
    uint32_t colour = (uint32_t)(seconds * 10000.0f + 0.5f) & 0xFFFFFF;
    uint32_t *pixels = (uint32_t *)buffer;
    for (int32_t i = 0; i < VIS_Width * VIS_Height; i++)
        pixels[i] = colour;
}

void VIS_Shutdown(void) { SND_Stop(); }
