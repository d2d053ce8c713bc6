// The palette, the 8-to-32-bit conversion and the presentation of frames into the back buffer.
#pragma once

#include "fxframe.h"

#include <stdint.h>

// What the effect draws into, rows without gaps, VIS_Width x VIS_Height pixels at VIS_Depth.
extern uint8_t *FrameBuffer;
// 8-bit mode only: FrameBuffer through the palette, 32-bit pixels; null otherwise.
extern uint32_t *ConvertBuffer;

// Makes both buffers anew for the effect's mode settings as they are now (already checked),
// the old ones freed; in 8-bit mode the palette becomes the greyscale ramp and the frame black.
// Returns 1, or 0 with the reason said (FAIL_Reason).
int32_t FB_MakeBuffers(void);

// Whether a frame of that width, height and depth can be shown: sides of 1 to VIS_MAX_SIDE, a
// depth of 8, 16, 24 or 32 bits.
int32_t FB_ModeShown(int32_t width, int32_t height, int32_t depth);

// 0xAARRGGBB per index: in memory blue, green, red, alpha, the layout of a 32-bit pixel.
extern uint32_t Palette[256];

// Looks every pixel of a VIS_Width x VIS_Height frame up in the palette.
void FB_Convert8To32(uint32_t *dst, const uint8_t *src);

// Converts width pixels between the display's formats: 16 bits RGB565, 24 bits blue-green-red
// bytes, 32 bits 0xAARRGGBB (written with alpha 255).
void FB_ConvertRow(uint8_t *dst, int32_t dstDepth, const uint8_t *src, int32_t srcDepth,
                   int32_t width);

// Copies the frame just drawn into the locked back buffer, row by row at its pitch.
// Called once per frame between the effect's frame hook and the flip.
void FB_Present(void);
