// PCX, as most old effects kept their textures: one plane of 8-bit indices, run-length coded,
// with its 256 colours (8 bits a component) after a 12 at the end of the file.
#include "picture/picture.h"

#include <stdlib.h>

static int32_t PIC_Word(const uint8_t *at) { return at[0] | at[1] << 8; }

// Rows are bytesPerLine long (even, so often one longer than the picture); runs may cross rows.
static const char *PIC_Expand(const uint8_t *bytes, int32_t size, int32_t bytesPerLine,
                              PicImage *image) {
    int32_t at = 128;
    for (int32_t y = 0; y < image->height; y++) {
        uint8_t *row = image->indices + (size_t)image->width * y;
        for (int32_t x = 0; x < bytesPerLine;) {
            if (at >= size)
                return "the picture's data ends early";
            int32_t count = 1, value = bytes[at++];
            if (value >= 0xC0) {
                if (at >= size)
                    return "the picture's data ends early";
                count = value & 0x3F;
                value = bytes[at++];
            }
            for (; count > 0 && x < bytesPerLine; count--, x++)
                if (x < image->width)
                    row[x] = (uint8_t)value;
        }
    }
    return NULL;
}

const char *PIC_DecodePcx(const uint8_t *bytes, int32_t size, int32_t sizeOnly, PicImage *image) {
    if (size < 128 || bytes[0] != 0x0A || bytes[2] != 1)
        return "not a run-length coded PCX file";
    if (bytes[3] != 8 || bytes[65] != 1)
        return "only 8-bit PCX pictures with one plane and a palette are read";
    int32_t width = PIC_Word(bytes + 8) - PIC_Word(bytes + 4) + 1;
    int32_t height = PIC_Word(bytes + 10) - PIC_Word(bytes + 6) + 1;
    int32_t bytesPerLine = PIC_Word(bytes + 66);
    if (width <= 0 || height <= 0 || bytesPerLine < width)
        return "its header gives no valid size";
    image->width = width;
    image->height = height;
    image->kind = "an indexed";
    if (sizeOnly)
        return NULL;
    if (size < 128 + 769 || bytes[size - 769] != 12)
        return "it has no 256-colour palette at its end";
    image->indices = (uint8_t *)malloc((size_t)width * height);
    if (!image->indices)
        return "not enough memory";
    const uint8_t *rgb = bytes + size - 768;
    for (int32_t i = 0; i < 256; i++)
        image->palette[i] = 0xFF000000u | rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
    return PIC_Expand(bytes, size - 769, bytesPerLine, image);
}
