// Pixels from one of the display's formats into another, for a back buffer whose depth is not
// the frame's.
#include "frame/frame.h"


static uint32_t FB_Read(const uint8_t *p, int32_t depth) {
    if (depth == 16) {
        uint32_t v = (uint32_t)p[0] | (uint32_t)p[1] << 8;
        uint32_t r = v >> 11, g = v >> 5 & 63, b = v & 31;
        return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
    }
    return (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0]; // 24 and 32: blue, green, red
}

static void FB_Write(uint8_t *p, int32_t depth, uint32_t rgb) {
    uint32_t r = rgb >> 16 & 255, g = rgb >> 8 & 255, b = rgb & 255;
    if (depth == 16) {
        uint32_t v = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
        p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8);
        return;
    }
    p[0] = (uint8_t)b, p[1] = (uint8_t)g, p[2] = (uint8_t)r;
    if (depth == 32)
        p[3] = 255;
}

void FB_ConvertRow(uint8_t *dst, int32_t dstDepth, const uint8_t *src, int32_t srcDepth,
                   int32_t width) {
    int32_t in = srcDepth / 8, out = dstDepth / 8;
    for (int32_t x = 0; x < width; x++)
        FB_Write(dst + x * out, dstDepth, FB_Read(src + x * in, srcDepth));
}
