// The effect module's side of the framework: its mode settings and the three hooks it supplies.
#pragma once

#include <stdint.h>

// Mode settings, fixed when the effect is built. A depth of 8 draws palette indices shown through
// the palette on a 32-bit display; any other depth draws pixels in the display's own format.
extern int32_t VIS_Width;
extern int32_t VIS_Height;
extern int32_t VIS_Depth;

// Called once after the display is up, with the frame buffer; returns 0 to abort start-up.
int32_t VIS_Init(uint8_t *buffer);

// Called once per frame while the program is active; must leave the whole next frame in buffer.
// seconds counts from the start of the frame loop.
void VIS_Frame(uint8_t *buffer, float seconds);

// Called once after the frame loop ends.
void VIS_Shutdown(void);
