// The palette, the 8-to-32-bit conversion and the presentation of frames into the back buffer.
#pragma once

#include <stdint.h>

// 0xAARRGGBB per index: in memory blue, green, red, alpha, the layout of a 32-bit pixel.
extern uint32_t Palette[256];

// With a table, copies its 256 entries as they are; with null, sets the greyscale ramp.
void PAL_SetPalette(const uint32_t *table);

// Sets one opaque entry. An index outside 0..255 is ignored; components are clamped to 0..255.
void PAL_SetColor(int32_t index, int32_t r, int32_t g, int32_t b);

// Looks every pixel of a VIS_Width x VIS_Height frame up in the palette.
void FB_Convert8To32(uint32_t *dst, const uint8_t *src);

// Copies the frame just drawn into the locked back buffer, row by row at its pitch.
// Called once per frame between the effect's frame hook and the flip.
void FB_Present(void);
