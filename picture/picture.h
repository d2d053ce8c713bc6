// Pictures built into the program (PNG and 8-bit PCX), loaded in one call into the frame's own
// format: palette indices and their colours for 8-bit effects, pixels for 16, 24 and 32 bits.
#pragma once

#include "fxframe.h"

#include "data/table.h"

#include <stdint.h>

// A picture as a decoder gives it, before it is written in the frame's format.
// The largest side a picture may have, in every format, and the most its decoded pixels may take:
// what a file's header says past either is refused before anything is decoded.
#define PIC_MAX_SIDE 16384
#define PIC_MAX_BYTES (256 * 1024 * 1024)

struct PicImage {
    int32_t width, height;
    const char *kind; // what it is, from its header: "an indexed", "a grey", "a true-colour"...
    uint8_t *indices;      // width x height palette indices, or null for a true-colour picture
    uint32_t palette[256]; // 0xAARRGGBB for the indices
    uint32_t *colours;     // width x height 0xAARRGGBB pixels, or null
};

// PIC_UsePng, which makes the PNG decoder available, is in data/table.h, which the build's tables
// of files call; until it is called a PNG is refused with that reason. PCX is always read.
extern const char *(*PIC_PngDecoder)(const uint8_t *bytes, int32_t size, int32_t sizeOnly,
                                     struct PicImage *image);

// The decoders: the picture in bytes into image (with only width and height when sizeOnly).
// Return null, or the reason they cannot; what they allocate is freed by PIC_Free.
const char *PIC_DecodePng(const uint8_t *bytes, int32_t size, int32_t sizeOnly, PicImage *image);
const char *PIC_DecodePcx(const uint8_t *bytes, int32_t size, int32_t sizeOnly, PicImage *image);
void PIC_Free(PicImage *image);
