// Finding a picture among the program's data, choosing its decoder, and writing it in the
// frame's format.
#include "picture/picture.h"

#include "fail/fail.h"
#include "data/data.h"
#include "fxframe.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Both buffers are freed and then set to null, so a second call, or a call on an image that
// PIC_Decode has zeroed, frees nothing twice. PIC_Decode also calls it on every failure after a
// partial decode.
void PIC_Free(PicImage *image) {
    free(image->indices);
    free(image->colours);
    image->indices = NULL;
    image->colours = NULL;
}

// This stays null until PIC_UsePng sets it, and PIC_Choose then refuses a PNG with a reason
// instead of calling through it.
const char *(*PIC_PngDecoder)(const uint8_t *, int32_t, int32_t, PicImage *);

static const char *PIC_Choose(const uint8_t *bytes, int32_t size, int32_t sizeOnly,
                              PicImage *image) {
    // The length is tested first so that a file shorter than the eight-byte PNG signature is never
    // read past its end.
    if (size >= 8 && !memcmp(bytes, "\x89PNG\r\n\x1a\n", 8))
        return PIC_PngDecoder ? PIC_PngDecoder(bytes, size, sizeOnly, image)
                              : "a PNG, and this program was built without its decoder (no PNG "
                                "file is in its DATA)";
    // Only the first byte is checked here; PIC_DecodePcx checks the rest of the header and refuses
    // what it cannot read.
    if (size >= 1 && bytes[0] == 0x0A)
        return PIC_DecodePcx(bytes, size, sizeOnly, image);
    return "not a PNG or PCX picture";
}

// What the header says is judged before anything is decoded: a side past the cap, or pixels
// past the memory cap, would cost seconds and gigabytes only to be refused.
static const char *PIC_Judge(const PicImage *image, char *why, size_t size) {
    // The product is taken in 64 bits because a PCX side can reach 65536, and 65536 x 65536 x 4
    // would overflow 32 bits. For example, 8192 x 8192 gives exactly 256 MB, which passes, while
    // 8192 x 8193 is refused.
    int64_t bytes = (int64_t)image->width * image->height * 4;
    if (image->width > PIC_MAX_SIDE || image->height > PIC_MAX_SIDE)
        snprintf(why, size, "its header gives it more than %d pixels a side", PIC_MAX_SIDE);
    else if (bytes > PIC_MAX_BYTES)
        snprintf(why, size, "it is %ld x %ld pixels, more than the %d MB a picture may take",
                 (long)image->width, (long)image->height, PIC_MAX_BYTES >> 20);
    else
        return NULL;
    return why;
}

// The picture's size and kind from its header, then, unless sizeOnly, its pixels.
static int32_t PIC_Decode(const char *name, int32_t sizeOnly, PicImage *image) {
    // Zeroing leaves indices and colours null, so PIC_Free is harmless on every early return.
    memset(image, 0, sizeof *image);
    int32_t size = 0;
    const uint8_t *bytes = DATA_Get(name, &size);
    if (!bytes)
        return FAIL_About("picture", name, DATA_MISSING);
    char judged[160];
    // The header pass comes first, then PIC_Judge, and only then the full pass. A huge picture is
    // therefore refused before any pixels are decoded.
    const char *why = PIC_Choose(bytes, size, 1, image);
    if (!why)
        why = PIC_Judge(image, judged, sizeof judged);
    if (!why && !sizeOnly)
        why = PIC_Choose(bytes, size, 0, image);
    if (!why)
        return 1;
    PIC_Free(image);
    return FAIL_About("picture", name, why);
}

// It reads the header only, so nothing is allocated, and on failure both sizes are written as 0.
int32_t PIC_Size(const char *name, int32_t *width, int32_t *height) {
    PicImage image;
    int32_t ok = PIC_Decode(name, 1, &image);
    if (width)
        *width = ok ? image.width : 0;
    if (height)
        *height = ok ? image.height : 0;
    return ok;
}

// One pixel, 0xAARRGGBB, at the frame's depth.
static void PIC_Put(uint8_t *at, uint32_t c, int32_t depth) {
    // At 16 bits the colour is packed as 5-6-5, low byte first. For example, 0xFFFF8000 gives
    // r=255, g=128, b=0, so v = 31<<11 | 32<<5 = 0xFC00, stored as 00 FC.
    uint32_t r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    if (depth == 16) {
        uint32_t v = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
        at[0] = (uint8_t)v, at[1] = (uint8_t)(v >> 8);
    } else if (depth == 24) {
        at[0] = (uint8_t)b, at[1] = (uint8_t)g, at[2] = (uint8_t)r;
    } else {
        memcpy(at, &c, 4); // little-endian: blue, green, red, alpha
    }
}

// Rows are written tightly packed with no pitch, so pixels must hold width x height x VIS_Depth/8
// bytes. At 8 bits the indices are copied as they are, which relies on PIC_Fits having refused
// every kind but an indexed one.
static void PIC_Write(const PicImage *image, uint8_t *pixels, uint32_t *palette) {
    size_t count = (size_t)image->width * image->height;
    if (VIS_Depth == 8) {
        memcpy(pixels, image->indices, count);
        if (palette)
            memcpy(palette, image->palette, sizeof image->palette);
        return;
    }
    int32_t bytes = VIS_Depth / 8;
    for (size_t i = 0; i < count; i++)
        PIC_Put(pixels + i * bytes,
                image->indices ? image->palette[image->indices[i]] : image->colours[i], VIS_Depth);
}

// Refused from the header alone: a kind an 8-bit effect cannot draw, a size not the one asked.
static const char *PIC_Fits(const PicImage *image, int32_t width, int32_t height, char *why,
                            size_t size) {
    // The kind is compared as text against the string the decoders set for a paletted picture.
    if (VIS_Depth == 8 && strcmp(image->kind, "an indexed") != 0)
        snprintf(why, size,
                 "%s picture cannot be drawn by an 8-bit effect; save it with a palette "
                 "(indexed PNG or PCX)",
                 image->kind);
    else if (image->width != width || image->height != height)
        snprintf(why, size, "it is %ld x %ld pixels, not the %ld x %ld asked",
                 (long)image->width, (long)image->height, (long)width, (long)height);
    else
        return NULL;
    return why;
}

int32_t PIC_LoadSized(const char *name, uint8_t *pixels, int32_t width, int32_t height,
                      uint32_t *palette) {
    PicImage image;
    // The header is decoded and checked against the asked size first; the pixels are decoded only
    // after that, by a second call.
    if (!PIC_Decode(name, 1, &image))
        return 0;
    char why[200];
    const char *refused = PIC_Fits(&image, width, height, why, sizeof why);
    if (!refused && !pixels)
        refused = "no pixels to write it into";
    if (refused)
        return FAIL_About("picture", name, refused);
    if (!PIC_Decode(name, 0, &image))
        return 0;
    PIC_Write(&image, pixels, palette);
    PIC_Free(&image);
    return 1;
}

// This asks PIC_Size for the picture's own size, so the size check in PIC_Fits always passes and
// only the depth check can refuse.
int32_t PIC_Load(const char *name, uint8_t *pixels, uint32_t *palette) {
    int32_t width = 0, height = 0;
    return PIC_Size(name, &width, &height) && PIC_LoadSized(name, pixels, width, height, palette);
}
