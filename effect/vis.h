// The effect module's side of the framework: its mode settings and the three hooks it supplies.
#pragma once

#include <stdint.h>

// Mode settings, fixed when the effect is built. A depth of 8 draws palette indices shown through
// the palette on a 32-bit display; 16, 24 and 32 draw pixels in the display's own format.
extern int32_t VIS_Width;
extern int32_t VIS_Height;
extern int32_t VIS_Depth;

// The largest width and height start-up accepts. 4096 covers every real display mode, and at
// 4096 x 4096 the buffers and surfaces (about 210 MB at 32 bits) still fit in the address space
// of a 32-bit Windows program. Settings outside 1..VIS_MAX_SIDE, or a depth other than 8, 16,
// 24 or 32, end start-up with a box that names them, before anything is allocated.
#define VIS_MAX_SIDE 4096

// Called once after the display is up, with the frame buffer; returns 0 to abort start-up.
// An exception that escapes a hook ends the program with a box that names the hook and exit 1.
int32_t VIS_Init(uint8_t *buffer);

// Called once per frame while the program is active; must leave the whole next frame in buffer.
// seconds counts from the start of the frame loop.
void VIS_Frame(uint8_t *buffer, float seconds);

// Called once after the frame loop ends.
void VIS_Shutdown(void);
