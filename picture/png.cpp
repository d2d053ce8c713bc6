// PNG through LodePNG: an indexed picture keeps its indices and its palette exactly; any other
// is taken as 8-bit RGBA.
#include "picture/picture.h"

#include <lodepng.h>

#include <stdlib.h>
#include <string.h>

// Packed indices of 1, 2 or 4 bits spread out one a byte. LodePNG's raw pictures pack rows one
// after another with no padding bits, unlike the file's own rows.
static void PIC_Unpack(const uint8_t *packed, int32_t bits, PicImage *image) {
    // Indices are taken most significant bits first. For example, with 2 bits, index 5 starts at
    // bit 10, so it is read from byte 1, shifted right by 8-2-2=4, and masked with 3.
    size_t count = (size_t)image->width * image->height;
    for (size_t i = 0; i < count; i++) {
        size_t bit = i * bits;
        image->indices[i] =
            (uint8_t)((packed[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1));
    }
}

static const char *PIC_Indexed(const uint8_t *bytes, int32_t size, PicImage *image) {
    LodePNGState state;
    lodepng_state_init(&state);
    // With conversion off, raw holds the file's packed indices and not RGBA.
    state.decoder.color_convert = 0; // the file's own indices, at the file's own bit depth
    unsigned char *raw = NULL;
    unsigned w = 0, h = 0;
    unsigned error = lodepng_decode(&raw, &w, &h, &state, bytes, (size_t)size);
    // This reference points into state and is valid only until lodepng_state_cleanup below.
    const LodePNGColorMode &mode = state.info_png.color;
    if (!error) {
        image->indices = (uint8_t *)malloc((size_t)w * h);
        if (image->indices) {
            if (mode.bitdepth == 8)
                memcpy(image->indices, raw, (size_t)w * h);
            else
                PIC_Unpack(raw, (int32_t)mode.bitdepth, image);
            // LodePNG keeps the palette as RGBA bytes, and they are rearranged into 0xAARRGGBB.
            // Entries past palettesize are set to opaque black, so any index in a file maps to a
            // colour.
            for (size_t i = 0; i < 256; i++) {
                const unsigned char *c = mode.palette + i * 4;
                image->palette[i] = i < mode.palettesize
                                        ? (uint32_t)c[3] << 24 | c[0] << 16 | c[1] << 8 | c[2]
                                        : 0xFF000000u;
            }
        }
    }
    // Both raw and state are released whether decoding succeeded or failed.
    free(raw);
    lodepng_state_cleanup(&state);
    if (error)
        return lodepng_error_text(error);
    return image->indices ? NULL : "not enough memory";
}

static const char *PIC_TrueColour(const uint8_t *bytes, int32_t size, PicImage *image) {
    unsigned char *rgba = NULL;
    unsigned w = 0, h = 0;
    unsigned error = lodepng_decode32(&rgba, &w, &h, bytes, (size_t)size);
    if (error)
        return lodepng_error_text(error);
    // If malloc fails, the loop does not run and the function returns "not enough memory".
    image->colours = (uint32_t *)malloc((size_t)w * h * 4);
    for (size_t i = 0; image->colours && i < (size_t)w * h; i++) {
        const unsigned char *c = rgba + i * 4;
        image->colours[i] = (uint32_t)c[3] << 24 | c[0] << 16 | c[1] << 8 | c[2];
    }
    free(rgba);
    return image->colours ? NULL : "not enough memory";
}

static const char *PIC_Kind(LodePNGColorType type) {
    switch (type) {
    case LCT_PALETTE: return "an indexed";
    case LCT_GREY: return "a grey";
    case LCT_GREY_ALPHA: return "a grey and alpha";
    case LCT_RGBA: return "a true-colour and alpha";
    default: return "a true-colour";
    }
}

const char *PIC_DecodePng(const uint8_t *bytes, int32_t size, int32_t sizeOnly, PicImage *image) {
    LodePNGState state;
    lodepng_state_init(&state);
    unsigned w = 0, h = 0;
    // lodepng_inspect reads only the header, which is enough for both the size pass and the choice
    // of decoder.
    unsigned error = lodepng_inspect(&w, &h, &state, bytes, (size_t)size);
    LodePNGColorType type = state.info_png.color.colortype;
    lodepng_state_cleanup(&state);
    if (error)
        return lodepng_error_text(error);
    // A side past the cap is stored as PIC_MAX_SIDE+1, so the cast to int32 cannot wrap and
    // PIC_Judge still refuses it. For example, a width of 70000 becomes 16385.
    image->width = (int32_t)(w <= PIC_MAX_SIDE ? w : PIC_MAX_SIDE + 1);
    image->height = (int32_t)(h <= PIC_MAX_SIDE ? h : PIC_MAX_SIDE + 1);
    image->kind = PIC_Kind(type);
    if (sizeOnly)
        return NULL;
    // Paletted pictures keep their indices; every other colour type becomes 0xAARRGGBB colours.
    return type == LCT_PALETTE ? PIC_Indexed(bytes, size, image)
                               : PIC_TrueColour(bytes, size, image);
}

// Once this is called, PIC_Choose hands PNG files to PIC_DecodePng.
void PIC_UsePng(void) { PIC_PngDecoder = PIC_DecodePng; }
