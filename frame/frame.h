// The palette, the 8-to-32-bit conversion and the presentation of frames into the back buffer.
#pragma once

#include <stdint.h>

// What the effect draws into, rows without gaps, VIS_Width x VIS_Height pixels at VIS_Depth.
extern uint8_t *FrameBuffer;
// 8-bit mode only: FrameBuffer through the palette, 32-bit pixels; null otherwise.
extern uint32_t *ConvertBuffer;

// Makes both buffers anew for the effect's mode settings as they are now (already checked),
// the old ones freed; in 8-bit mode the palette becomes the greyscale ramp and the frame black.
// Returns 1, or 0 with the reason said (FAIL_Reason).
int32_t FB_MakeBuffers(void);

// 0xAARRGGBB per index: in memory blue, green, red, alpha, the layout of a 32-bit pixel.
extern uint32_t Palette[256];

// With a table, copies its 256 entries as they are; with null, sets the greyscale ramp.
void PAL_SetPalette(const uint32_t *table);

// Sets one opaque entry. An index outside 0..255 is ignored; components are clamped to 0..255.
void PAL_SetColor(int32_t index, int32_t r, int32_t g, int32_t b);

// Reads the palette file built into the program under name into table (256 entries, ready for
// PAL_SetPalette): 768 bytes of red, green and blue, or JASC text ("JASC-PAL", "0100", the count,
// one "R G B" line an entry; entries past the count are black). A raw table whose components all
// lie within 0..63 is taken as a VGA palette of 6 bits a component; use PAL_LoadBits to say which.
// Returns 1, or 0 with the reason kept for the start-up box (see WIN_Fail), table untouched.
int32_t PAL_Load(const char *name, uint32_t *table);

// As PAL_Load, with the raw table's bits a component said: 6 (VGA, 0..63) or 8; 0 guesses.
int32_t PAL_LoadBits(const char *name, uint32_t *table, int32_t bits);

// 256 entries of red, green and blue bytes at bits a component (6 for a VGA palette, else 8)
// into a table for PAL_SetPalette.
void PAL_FromRgb(const uint8_t *rgb, int32_t bits, uint32_t *table);

// Looks every pixel of a VIS_Width x VIS_Height frame up in the palette.
void FB_Convert8To32(uint32_t *dst, const uint8_t *src);

// Converts width pixels between the display's formats: 16 bits RGB565, 24 bits blue-green-red
// bytes, 32 bits 0xAARRGGBB (written with alpha 255).
void FB_ConvertRow(uint8_t *dst, int32_t dstDepth, const uint8_t *src, int32_t srcDepth,
                   int32_t width);

// Copies the frame just drawn into the locked back buffer, row by row at its pitch.
// Called once per frame between the effect's frame hook and the flip.
void FB_Present(void);
