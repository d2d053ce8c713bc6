// Pictures built into the program (PNG and 8-bit PCX), loaded in one call into the frame's own
// format: palette indices and their colours for 8-bit effects, pixels for 16, 24 and 32 bits.
#pragma once

#include "fxframe.h"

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

// Makes the PNG decoder available to the picture services: called by the table of files the
// build makes for a program whose data holds a PNG, and by hosts that may load any. Until then
// its code is not even linked in, and a PNG is refused with that reason. PCX is always read.
void PIC_UsePng(void);
extern const char *(*PIC_PngDecoder)(const uint8_t *bytes, int32_t size, int32_t sizeOnly,
                                     struct PicImage *image);

// The decoders: the picture in bytes into image (with only width and height when sizeOnly).
// Return null, or the reason they cannot; what they allocate is freed by PIC_Free.
const char *PIC_DecodePng(const uint8_t *bytes, int32_t size, int32_t sizeOnly, PicImage *image);
const char *PIC_DecodePcx(const uint8_t *bytes, int32_t size, int32_t sizeOnly, PicImage *image);
void PIC_Free(PicImage *image);
