// Pictures built into the program (PNG and 8-bit PCX), loaded in one call into the frame's own
// format: palette indices and their colours for 8-bit effects, pixels for 16, 24 and 32 bits.
#pragma once

#include <stdint.h>

// The size of the picture built into the program under name. Returns 1, or 0 (width and height
// then 0) with the reason kept for the start-up box (see WIN_Fail): no such data, not a picture.
int32_t PIC_Size(const char *name, int32_t *width, int32_t *height);

// Writes the picture into pixels in the frame's format (VIS_Depth), rows one after another
// without gaps; pixels must hold PIC_Size's width x height pixels. 8 bits: an indexed PNG's or a
// PCX's own indices, and its 256 colours into palette when palette is not null (entries the file
// lacks are opaque black), ready for PAL_SetPalette. 16 bits: RGB565; 24: blue, green, red bytes;
// 32: 0xAARRGGBB with the picture's alpha. A picture with a palette goes through it into 16, 24
// and 32 bits; true colour cannot be drawn by an 8-bit effect. Returns 1, or 0 with the reason
// kept for the box, pixels untouched.
int32_t PIC_Load(const char *name, uint8_t *pixels, uint32_t *palette);

// As PIC_Load, for a pixels area of width x height pixels: a picture larger than that either
// way is refused with its reason, never written past the area.
int32_t PIC_LoadSized(const char *name, uint8_t *pixels, int32_t width, int32_t height,
                      uint32_t *palette);

// A picture as a decoder gives it, before it is written in the frame's format.
struct PicImage {
    int32_t width, height;
    uint8_t *indices;      // width x height palette indices, or null for a true-colour picture
    uint32_t palette[256]; // 0xAARRGGBB for the indices
    uint32_t *colours;     // width x height 0xAARRGGBB pixels, or null
};

// The decoders: the picture in bytes into image (with only width and height when sizeOnly).
// Return null, or the reason they cannot; what they allocate is freed by PIC_Free.
const char *PIC_DecodePng(const uint8_t *bytes, int32_t size, int32_t sizeOnly, PicImage *image);
const char *PIC_DecodePcx(const uint8_t *bytes, int32_t size, int32_t sizeOnly, PicImage *image);
void PIC_Free(PicImage *image);
